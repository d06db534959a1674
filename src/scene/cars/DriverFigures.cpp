/*
 * Registers a builder under the name "CharacterDriver" that assembles a root object with a
 * CharacterType and two figures made of boxes, spheres and cylinders. Each figure is a set of body
 * pieces plus a `hands` component, whose four limbs hold the joint, bone and end objects that a
 * poser has to move. The bones of a limb are siblings under the figure, not a parent chain, so
 * turning an upper bone does not carry the lower one with it. All pieces sit on the OutsideViews
 * layer, which the car's driver camera leaves out. Skin is one material shared by both figures,
 * while clothes and hair are made for each.
 */
#include "scene/cars/DriverFigures.h"

#include <memory>

#include "car/driver/CharacterType.h"
#include "car/driver/hands.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/resources/Resources.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

struct FigureStyle {
  const char* name;
  float shoulders;   // m, half the width between the shoulder joints
  float hips;        // m, half the width between the hip joints
  Color shirt, trousers, hair;
  bool longHair;
};

// Makes a new material on each call, with a dark specular colour so that cloth hardly shines.
MaterialPtr Cloth(const std::string& name, Color c) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color(c);
  m->SetColor("_SpecColor", {0.05f, 0.05f, 0.05f, 1});
  return m;
}

// A bone: its object sits at the joint and its drawn part runs `length` along +z.
SceneObject& Bone(Scene& s, Transform& figure, const std::string& name, Vector3 joint, float length, float thickness,
                  const MaterialPtr& m) {
  // The joint is given in the figure's space, as is the next bone's, so a poser must place both
  // bones itself.
  SceneObject& bone = kit::Piece(s, Layers::OutsideViews, figure, name, joint);
  bone.transform().localEulerAngles({90, 0, 0});  // the rest pose hangs straight down
  // The box is centred on its object, so half the length puts its near end on the joint: a 0.28 m
  // bone has its shape at z 0.14 and spans 0 to 0.28.
  SceneObject& part = kit::Piece(s, Layers::OutsideViews, bone.transform(), name + "Shape", {0, 0, length * 0.5f});
  kit::DrawUnshadowed(part, Meshes::Box({thickness, thickness, length}), m);
  return bone;
}

Limb MakeLimb(Scene& s, Transform& figure, const std::string& side, const char* kind, Vector3 joint, float upper,
              float lower, float thickness, const MaterialPtr& upperM, const MaterialPtr& lowerM,
              const MaterialPtr& endM, bool arm) {
  Limb l;
  l.upperLength = upper;
  l.lowerLength = lower;
  l.joint = kit::Piece(s, Layers::OutsideViews, figure, side + kind + "Joint", joint);
  l.upper = Bone(s, figure, side + (arm ? "UpperArm" : "Thigh"), joint, upper, thickness, upperM);
  l.lower = Bone(s, figure, side + (arm ? "Forearm" : "Shin"), joint + Vector3{0, -upper, 0}, lower, thickness * 0.85f,
                 lowerM);
  SceneObject& end = kit::Piece(s, Layers::OutsideViews, figure, side + (arm ? "Hand" : "Foot"), joint + Vector3{0, -upper - lower, 0});
  // With this turn local z points down and local y points forward. The shoe's offset therefore
  // moves it 0.05 m forward and 0.04 m up, and its 0.2 m side becomes its length, with the sole
  // level with the limb's end.
  end.transform().localEulerAngles({90, 0, 0});
  if (arm)
    kit::DrawUnshadowed(end, Meshes::Sphere(0.045f, 6, 10), endM);
  else
    kit::DrawUnshadowed(kit::Piece(s, Layers::OutsideViews, end.transform(), "Shoe", {0, 0.05f, -0.04f}), Meshes::Box({0.1f, 0.2f, 0.08f}), endM);
  l.end = end;
  return l;
}

// One figure; its root is the seat point (the pelvis's underside).
hands& BuildFigure(Scene& s, Transform& parent, const FigureStyle& st, const MaterialPtr& skin) {
  SceneObject& f = kit::Piece(s, Layers::OutsideViews, parent, st.name, {});
  Transform& t = f.transform();
  const MaterialPtr shirt = Cloth(std::string(st.name) + "Shirt", st.shirt);
  const MaterialPtr trousers = Cloth(std::string(st.name) + "Trousers", st.trousers);
  const MaterialPtr hair = Cloth(std::string(st.name) + "Hair", st.hair);
  const MaterialPtr shoes = Cloth(std::string(st.name) + "Shoes", {0.08f, 0.07f, 0.07f, 1});
  // Half of the 0.14 m height is the centre's y, which puts the underside on the seat point. The
  // torso spans 0.13 to 0.47, so it overlaps the pelvis by 1 cm and no gap shows.
  kit::DrawUnshadowed(kit::Piece(s, Layers::OutsideViews, t, "Pelvis", {0, 0.07f, 0}), Meshes::Box({st.hips * 2 + 0.12f, 0.14f, 0.22f}), trousers);
  kit::DrawUnshadowed(kit::Piece(s, Layers::OutsideViews, t, "Torso", {0, 0.3f, 0}), Meshes::Box({st.shoulders * 2, 0.34f, 0.2f}), shirt);
  kit::DrawUnshadowed(kit::Piece(s, Layers::OutsideViews, t, "Neck", {0, 0.5f, 0}), Meshes::Cylinder(0.04f, 0.08f, 10), skin);
  SceneObject& head = kit::Piece(s, Layers::OutsideViews, t, "Head", {0, 0.6f, 0});
  kit::DrawUnshadowed(head, Meshes::Sphere(0.1f, 10, 16), skin);
  // Hair hangs on the head and follows it. The short cap reaches 0.12 m above the head's centre
  // against the skull's 0.1, but is set back so that the face stays clear.
  kit::DrawUnshadowed(kit::Piece(s, Layers::OutsideViews, head.transform(), "Hair", st.longHair ? Vector3{0, 0.0f, -0.03f} : Vector3{0, 0.025f, -0.015f}),
       st.longHair ? Meshes::Box({0.21f, 0.26f, 0.16f}) : Meshes::Sphere(0.095f, 8, 14), hair);

  auto& h = f.AddComponent<hands>();
  // Left is -x. The forearms take the skin material, which gives short sleeves, while both leg
  // bones take the trousers.
  h.leftArm = MakeLimb(s, t, "Left", "Shoulder", {-st.shoulders, 0.44f, 0.04f}, 0.28f, 0.26f, 0.08f, shirt, skin, skin, true);
  h.rightArm = MakeLimb(s, t, "Right", "Shoulder", {st.shoulders, 0.44f, 0.04f}, 0.28f, 0.26f, 0.08f, shirt, skin, skin, true);
  h.leftLeg = MakeLimb(s, t, "Left", "Hip", {-st.hips, 0.06f, 0.05f}, 0.42f, 0.42f, 0.13f, trousers, trousers, shoes, false);
  h.rightLeg = MakeLimb(s, t, "Right", "Hip", {st.hips, 0.06f, 0.05f}, 0.42f, 0.42f, 0.13f, trousers, trousers, shoes, false);
  return h;
}

}  // namespace

void RegisterDriverFigures(Engine& engine, const MaterialPtr& skin) {
  // The builder keeps its own share of the skin material, so it can run long after this function
  // has returned.
  Resources::Of(engine).Register("CharacterDriver", [skin](Scene& s, Transform* parent) -> SceneObject& {
    SceneObject& root = s.CreateObject("CharacterDriver", parent, false);
    root.layer(Layers::OutsideViews);
    auto& type = root.AddComponent<CharacterType>();
    type.bodyMaterial = skin;
    // Both figures are built on every creation, with their seat points on the root's origin, so
    // they occupy the same place.
    type.male = BuildFigure(s, root.transform(),
                            {"Male", 0.19f, 0.09f, {0.16f, 0.3f, 0.62f, 1}, {0.15f, 0.16f, 0.2f, 1}, {0.1f, 0.07f, 0.05f, 1}, false},
                            skin);
    type.female = BuildFigure(s, root.transform(),
                              {"Female", 0.16f, 0.1f, {0.72f, 0.14f, 0.22f, 1}, {0.12f, 0.12f, 0.16f, 1}, {0.32f, 0.18f, 0.08f, 1}, true},
                              skin);
    return root;
  });
}

}  // namespace tv::scene
