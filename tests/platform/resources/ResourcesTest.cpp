/*
 * Registers object builders under path-like names, instantiates one below a parent, then loads a
 * new scene and checks that the registration is still there. The registry is reached through the
 * engine, and the builder creates its objects in whichever scene it is handed.
 */
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class ResourcesTest : public test::EngineFixture {};

TEST_F(ResourcesTest, InstantiatesByNameAndSurvivesReloads) {
  Resources& res = Resources::Of(engine());
  EXPECT_EQ(&Resources::Of(engine()), &res);
  int built = 0;
  res.Register("PlayerCars/Coupe", [&](Scene& s, Transform* parent) -> SceneObject& {
    ++built;
    SceneObject& root = s.CreateObject("Coupe", parent);
    s.CreateObject("Body", &root.transform());
    return root;
  });
  res.Register("CustomWheels/CustomWheel7", [](Scene& s, Transform* p) -> SceneObject& { return s.CreateObject("W", p); });
  SceneObject& parent = scene().CreateObject("parent");
  SceneObject* car = res.Instantiate("PlayerCars/Coupe", scene(), &parent.transform());
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform().parent(), &parent.transform());
  EXPECT_NE(car->transform().Find("Body"), nullptr);
  // The prefix filters the list: the wheel registered above must not appear.
  EXPECT_EQ(res.Names("PlayerCars/"), (std::vector<std::string>{"PlayerCars/Coupe"}));

  engine().LoadScene();
  Step();
  EXPECT_TRUE(res.Has("PlayerCars/Coupe")) << "templates are the process's, not the scene's";
  EXPECT_EQ(res.Instantiate("PlayerCars/Nope", scene()), nullptr);
  EXPECT_TRUE(Log::ContainsSince(logMark_, "no template named 'PlayerCars/Nope'"));
  // Still 1: registering, reloading the scene and asking for an unknown name must not run this
  // builder; only the successful Instantiate did.
  EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace tv
