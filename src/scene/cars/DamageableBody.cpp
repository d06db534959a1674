/*
 * Assembles a car body from prepared meshes and sorts its pieces by how they can be damaged. Fixed
 * pieces hang directly under the parent, while each loose part gets a hinge object with its skin,
 * and anything riding on it, as children. While building, the function fills the lists in the
 * result, and a piece reacts to damage later only through the lists and components it was given
 * here. Part positions come in body coordinates, so pieces that ride on another part are placed by
 * subtracting that part's position.
 */
#include "scene/cars/DamageableBody.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace tv::scene {

namespace {

// Carries the scene and layer through one build, so that no piece can end up on a different layer
// from the rest.
struct Maker {
  Scene& scene;
  int layer;
  SceneObject& Object(Transform& parent, const char* name, Vector3 local) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.layer(layer);
    o.transform().localPosition(local);
    return o;
  }
  MeshRenderer& Draw(SceneObject& o, const MeshPtr& mesh, std::vector<MaterialPtr> materials) {
    o.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto& r = o.AddComponent<MeshRenderer>();
    r.sharedMaterials = std::move(materials);
    return r;
  }
};

// Glass cracks into a crazed pane rather than vanishing, so a crash shows it.
ShatterPart& Breakable(SceneObject& o, const MaterialPtr& broken, float breakForce) {
  // The broken material is a list with a single slot, matching the single material that panes and
  // lamps are drawn with.
  auto& part = o.AddComponent<ShatterPart>();
  part.brokenMaterial = {broken};
  part.breakForce = breakForce;
  return part;
}

// The tuning of the loose parts: a door hangs from a moderate hit and falls off
// from a hard one; bumpers hang from the lightest knock.
struct LooseTuning {
  // The presets fill these by position, so their order matters. A door reads as loose at 4, off at
  // 40, mass 1 and hinge break 400; a hit of 10 falls between the first two and leaves it hanging.
  float looseForce, breakForce, mass, hingeBreak;
};
constexpr LooseTuning kDoor{4, 40, 1, 400};
constexpr LooseTuning kBonnet{6, 45, 1, 400};
constexpr LooseTuning kBumper{3, 22, 0.8f, 250};

DetachablePart& Loose(SceneObject& o, const LooseTuning& t, std::vector<PartJoint> joints) {
  auto& part = o.AddComponent<DetachablePart>();
  part.looseForce = t.looseForce;
  part.breakForce = t.breakForce;
  part.mass = t.mass;
  part.breakForceForHinge = t.hingeBreak;
  part.joints = std::move(joints);
  return part;
}

// Swings equally far both ways: a limit of 70 allows -70 to 70 degrees about the axis. The anchor
// is in the part's own space, measured from its hinge object.
PartJoint Hinge(Vector3 anchor, Vector3 axis, float limit) {
  PartJoint j;
  j.hingeAnchor = anchor;
  j.hingeAxis = axis;
  j.useLimits = true;
  j.minLimit = -limit;
  j.maxLimit = limit;
  j.bounciness = 0.2f;
  return j;
}

}  // namespace

DamageableBody BuildDamageableBody(Scene& s, Transform& parent, const CarBodyMeshes& b, const DamageableMaterials& m,
                                   int layer) {
  Maker mk{s, layer};
  DamageableBody out;
  SceneObject& shell = mk.Object(parent, "Body", {});
  // Paint must stay in slot 0, since paintRenderers promises that to whoever recolours the car.
  // The second slot is the dark look of the openings.
  out.paintRenderers.push_back(&mk.Draw(shell, b.body, {m.paint, m.opening}));
  out.shell = &shell;
  // Added before any glass or lamp, which keeps the shell at index 0 of the list.
  out.deformMeshes.emplace_back(shell.GetComponent<MeshFilter>());
  // The cabin joins none of the damage lists. Without a headliner material its second slot falls
  // back to the interior's.
  mk.Draw(mk.Object(parent, "Cabin", {}), b.cabin, {m.interior, m.headliner ? m.headliner : m.interior});

  SceneObject& windows = mk.Object(parent, "Windows", {});
  for (const auto& [name, part] : {std::pair{"Windscreen", &b.windscreen}, std::pair{"RearWindow", &b.rearWindow},
                                   std::pair{"WindowL", &b.windowL}, std::pair{"WindowR", &b.windowR}}) {
    // A body without this window supplies an empty mesh, and then no object or list entry is made.
    // The mesh pointer itself must still be set, as it is read here.
    if (part->mesh->vertices.empty()) continue;
    SceneObject& pane = mk.Object(windows.transform(), name, part->at);
    mk.Draw(pane, part->mesh, {m.windows});
    Breakable(pane, m.brokenGlass, 5);
    out.deformMeshes.emplace_back(pane.GetComponent<MeshFilter>());
  }

  // Lamp clusters: they dent with the shell and break like glass.
  SceneObject** lamps[4] = {&out.headL, &out.headR, &out.tailL, &out.tailR};
  const CarPart* lampParts[4] = {&b.headL, &b.headR, &b.tailL, &b.tailR};
  const char* lampNames[4] = {"HeadlightL", "HeadlightR", "TailLightL", "TailLightR"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& lamp = mk.Object(parent, lampNames[i], lampParts[i]->at);
    mk.Draw(lamp, lampParts[i]->mesh, {i < 2 ? m.headLamp : m.tailLamp});
    // Lamps get a lower breaking force than the panes, 3 against 5.
    Breakable(lamp, m.brokenLamp, 3);
    out.deformMeshes.emplace_back(lamp.GetComponent<MeshFilter>());
    *lamps[i] = &lamp;
  }
  mk.Draw(mk.Object(parent, "Grille", b.grille.at), b.grille.mesh, {m.trim});

  // Loose parts: a hinge object holds the part's skin (pushed by hits) and what rides on it.
  auto loosePart = [&](const char* name, const CarPart& skin, const MaterialPtr& look, const LooseTuning& t,
                       std::vector<PartJoint> joints) -> SceneObject& {
    // The hinge object sits at the part's own position, so the skin needs no offset and the hinge
    // anchors can be given relative to the part.
    SceneObject& pivot = mk.Object(parent, name, skin.at);
    Loose(pivot, t, std::move(joints));
    SceneObject& skinObject = mk.Object(pivot.transform(), (std::string(name) + "Skin").c_str(), {});
    MeshRenderer& r = mk.Draw(skinObject, skin.mesh, {look});
    // Decided by comparing material pointers: doors and bonnet are passed the paint itself and are
    // listed, while bumpers are passed the trim.
    if (look == m.paint) out.paintRenderers.push_back(&r);
    // The skin is what hits push in, and the hinge object is what comes off. Keeping them apart
    // lets a skin shift without moving its hinge.
    out.displaceParts.emplace_back(skinObject);
    out.detachables.emplace_back(pivot);
    return pivot;
  };
  for (float side : {-1.0f, 1.0f}) {
    const CarPart& door = side < 0 ? b.doorL : b.doorR;
    // The two hinges share one vertical line at 30% of the door's height above and below its
    // origin; a door 1 m high has them at 0.3 and -0.3.
    const float h = door.mesh->bounds().size().y;
    // A loose door swings open on its hinge and hangs there.
    std::vector<PartJoint> hinges{Hinge({0, h * 0.3f, 0}, {0, 1, 0}, 70), Hinge({0, -h * 0.3f, 0}, {0, 1, 0}, 70)};
    for (PartJoint& j : hinges) {
      j.useSpring = true;
      // The sign mirrors the swing: the left door (side -1) is drawn to 45 degrees and the right
      // one to -45, both inside the 70 degree limits.
      j.springTargetPosition = -side * 45;
      j.springForce = 4;
      j.springDamper = 0.4f;
    }
    SceneObject& pivot = loosePart(side < 0 ? "DoorL" : "DoorR", door, m.paint, kDoor, std::move(hinges));
    const CarPart& mirror = side < 0 ? b.mirrorL : b.mirrorR;
    // Hung on the door's hinge object, so the mirror swings and falls with the door. Subtracting
    // the door's position turns body coordinates into door coordinates.
    SceneObject& mirrorObject =
        mk.Object(pivot.transform(), side < 0 ? "MirrorL" : "MirrorR", mirror.at - door.at);
    out.paintRenderers.push_back(&mk.Draw(mirrorObject, mirror.mesh, {m.paint}));
    out.displaceParts.emplace_back(mirrorObject);
  }
  if (!b.bonnet.mesh->vertices.empty())
    loosePart("Bonnet", b.bonnet, m.paint, kBonnet, {Hinge({0, 0, 0}, {1, 0, 0}, 50)});
  for (bool front : {true, false}) {
    const CarPart& bumper = front ? b.bumperF : b.bumperR;
    // 80% of the half width puts the hinges just inside the ends: a bumper 1.8 m wide has them at
    // 0.72 and -0.72.
    const float halfX = bumper.mesh->bounds().extents.x * 0.8f;
    SceneObject& pivot = loosePart(front ? "FrontBumper" : "RearBumper", bumper, m.trim, kBumper,
                                   {Hinge({halfX, 0, 0}, {0, 1, 0}, 50), Hinge({-halfX, 0, 0}, {0, 1, 0}, 50)});
    const CarPart& plate = front ? b.plateF : b.plateR;
    // The plate is optional; when present it rides on the bumper and can be pushed in like its
    // skin.
    if (!plate.mesh->vertices.empty()) {
      SceneObject& p = mk.Object(pivot.transform(), front ? "PlateF" : "PlateR", plate.at - bumper.at);
      mk.Draw(p, plate.mesh, {m.plate});
      out.displaceParts.emplace_back(p);
    }
  }
  return out;
}

}  // namespace tv::scene
