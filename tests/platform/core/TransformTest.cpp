/*
 * Poses small parent and child pairs and compares world and local values with numbers worked out
 * by hand. The scene comes from the engine fixture and no frame is stepped, so a change has to
 * show in the very next read, also in a child whose world values were read before. Checks build on
 * the pose left by the lines above them, so their order matters.
 */
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public test::EngineFixture {};

TEST_F(TransformTest, ChildFollowsParentAndCachesStayFresh) {
  Transform& parent = scene().CreateObject("p").transform();
  Transform& child = scene().CreateObject("c", &parent).transform();
  child.localPosition({0, 0, 2});
  parent.position({10, 0, 0});
  parent.rotation(Quaternion::Euler(0, 90, 0));
  ExpectVec(child.position(), {12, 0, 0});  // forward of the parent is +x now
  ExpectVec(child.forward(), Vector3::right());
  // Scale stretches the child's offset too: 2 becomes 4, and 10 + 4 = 14.
  parent.localScale({2, 2, 2});
  ExpectVec(child.position(), {14, 0, 0});
  ExpectVec(child.lossyScale(), {2, 2, 2});
  ExpectVec(parent.InverseTransformPoint(child.position()), {0, 0, 2});
  ExpectVec(parent.TransformDirection(Vector3::forward()), Vector3::right());
  ExpectVec(parent.InverseTransformDirection(Vector3::right()), Vector3::forward());
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPose) {
  Transform& a = scene().CreateObject("a").transform();
  Transform& b = scene().CreateObject("b").transform();
  a.SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 180, 0));
  b.position({6, 1, 0});
  b.SetParent(&a, true);
  ExpectVec(b.position(), {6, 1, 0});
  // The world offset from `a` is (1, 1, 0), and its half turn about y flips x.
  ExpectVec(b.localPosition(), {-1, 1, 0});

  Transform& c = scene().CreateObject("c").transform();
  c.position({1, 2, 3});
  c.SetParent(&a, false);
  ExpectVec(c.localPosition(), {1, 2, 3});
  // The half turn makes (1, 2, 3) into (-1, 2, -3), and adding 5 in x gives 4.
  ExpectVec(c.position(), {4, 2, -3});
  c.SetParent(nullptr, true);
  ExpectVec(c.position(), {4, 2, -3});

  a.SetParent(&b);  // would make a cycle: refused
  EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesLookAtAndRotate) {
  Transform& t = scene().CreateObject("t").transform();
  t.eulerAngles({0, -90, 0});
  EXPECT_NEAR(t.eulerAngles().y, 270, 1e-3);
  t.position({0, 0, 0});
  t.LookAt({0, 0, -5});
  ExpectVec(t.forward(), Vector3::back());
  t.rotation(Quaternion::identity());
  t.Rotate({0, 45, 0});
  t.Rotate({0, 45, 0});
  ExpectVec(t.forward(), Vector3::right());
  // Moves along the object's own axes, and its forward is +x by now.
  t.Translate({0, 0, 2});
  ExpectVec(t.position(), {2, 0, 0});
}

}  // namespace
}  // namespace tv
