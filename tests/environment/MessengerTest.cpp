// The named-event broadcaster: delivery, handler identity, every misuse message,
// and the lights that listen for the morning.
#include <string>
#include <vector>

#include "EnvironmentFixture.h"
#include "environment/Messenger.h"
#include "environment/TimedLighting.h"
#include "platform/core/SceneObject.h"

namespace tv {
namespace {

// The tests register handlers that record what they receive, broadcast by name and compare the
// records. The Messenger functions are static and share one table of names across signatures, so a
// name belongs to the callback type it was added with, and a call with another type raises an
// exception. A name appears with its first AddListener and goes when its last handler is removed.
// The final test takes the same path through TimedLighting, which listens while it is enabled and
// switches the light on its object.
struct Listener {
  std::vector<std::string> seen;
  void OnBool(bool v) { seen.push_back(v ? "true" : "false"); }
  void OnOther(bool v) { seen.push_back(v ? "other true" : "other false"); }
  void OnNone() { seen.push_back("none"); }
  void OnThree(int a, float b, std::string c) {
    // The cast drops the decimals, so 2.0f is recorded as "2" and not as "2.000000".
    seen.push_back(std::to_string(a) + " " + std::to_string(static_cast<int>(b)) + " " + c);
  }
  void OnInt(int v) { seen.push_back(std::to_string(v)); }
};

class MessengerTest : public test::EnvironmentFixture {};

// Runs f and returns the text of the exception it raises. E is named by the caller and F is
// deduced; an exception of another type isn't caught here and fails the test.
template <class E, class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  // Returned when f finishes normally, so a missing exception shows up as a readable mismatch.
  return "(nothing raised)";
}

TEST_F(MessengerTest, DeliversInOrderOfAddingWithAnyArgumentCount) {
  Listener a, b;
  Messenger<bool>::AddListener("flip", Callback<bool>(&a, &Listener::OnBool));
  Messenger<bool>::AddListener("flip", Callback<bool>(&b, &Listener::OnBool));
  Messenger<bool>::AddListener("flip", Callback<bool>(&a, &Listener::OnOther));
  Messenger<bool>::Broadcast("flip", true);
  // Listener a is registered twice with different methods, so one broadcast reaches it twice, in
  // the order of adding.
  EXPECT_EQ(a.seen, (std::vector<std::string>{"true", "other true"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"true"}));

  // Each signature gets its own name here, because a name can't hold handlers of two types.
  Messenger<>::AddListener("tick", Callback<>(&a, &Listener::OnNone));
  Messenger<int, float, std::string>::AddListener("three",
                                                  Callback<int, float, std::string>(&b, &Listener::OnThree));
  Messenger<>::Broadcast("tick");
  Messenger<int, float, std::string>::Broadcast("three", 1, 2.0f, "go");
  EXPECT_EQ(a.seen.back(), "none");
  EXPECT_EQ(b.seen.back(), "1 2 go");
}

TEST_F(MessengerTest, HandlersAreEqualByTargetAndMethodAndTheLastEqualIsRemoved) {
  Listener a, b;
  // Equality looks at the target and the method, not at the callback object, which is what lets a
  // caller remove a handler with a newly built one.
  EXPECT_TRUE(Callback<bool>(&a, &Listener::OnBool) == Callback<bool>(&a, &Listener::OnBool));
  EXPECT_FALSE(Callback<bool>(&a, &Listener::OnBool) == Callback<bool>(&b, &Listener::OnBool));
  EXPECT_FALSE(Callback<bool>(&a, &Listener::OnBool) == Callback<bool>(&a, &Listener::OnOther));

  Messenger<bool>::AddListener("e", Callback<bool>(&a, &Listener::OnBool));
  Messenger<bool>::AddListener("e", Callback<bool>(&a, &Listener::OnOther));
  Messenger<bool>::AddListener("e", Callback<bool>(&a, &Listener::OnBool));
  // A handler made anew finds the one added before; only the last of the two goes.
  Messenger<bool>::RemoveListener("e", Callback<bool>(&a, &Listener::OnBool));
  Messenger<bool>::Broadcast("e", false);
  // The list was OnBool, OnOther, OnBool. Taking out the last match leaves OnBool first; taking
  // out the first would have given "other false" before "false".
  EXPECT_EQ(a.seen, (std::vector<std::string>{"false", "other false"}));

  // Never added, same type, known name: nothing changes, nothing is raised.
  EXPECT_NO_THROW(Messenger<bool>::RemoveListener("e", Callback<bool>(&b, &Listener::OnBool)));
  a.seen.clear();
  Messenger<bool>::Broadcast("e", true);
  // Both remaining handlers still answer, so removing the unknown one took nothing with it.
  EXPECT_EQ(a.seen.size(), 2u);

  Messenger<bool>::RemoveListener("e", Callback<bool>(&a, &Listener::OnBool));
  Messenger<bool>::RemoveListener("e", Callback<bool>(&a, &Listener::OnOther));
  EXPECT_FALSE(MessengerInternal::Has("e")) << "the name goes with its last handler";
  // By default a broadcast to an unknown name raises, as the next test shows; this mode makes it
  // do nothing instead.
  EXPECT_NO_THROW(Messenger<bool>::Broadcast("e", true, MessengerMode::DONT_REQUIRE_LISTENER));
}

TEST_F(MessengerTest, MisuseRaisesWithItsMessage) {
  Listener a;
  // This first handler ties the name to bool, which the int and no-argument calls below run into.
  Messenger<bool>::AddListener("Morning Time", Callback<bool>(&a, &Listener::OnBool));
  EXPECT_EQ(MessageOf<ListenerException>(
                [&] { Messenger<int>::AddListener("Morning Time", Callback<int>(&a, &Listener::OnInt)); }),
            "Attempting to add listener with inconsistent signature for event type Morning Time. Current listeners "
            "have type Callback<bool> and listener being added has type Callback<int>");
  EXPECT_EQ(MessageOf<ListenerException>(
                [&] { Messenger<int>::RemoveListener("Morning Time", Callback<int>(&a, &Listener::OnInt)); }),
            "Attempting to remove listener with inconsistent signature for event type Morning Time. Current "
            "listeners have type Callback<bool> and listener being removed has type Callback<int>");
  // The signature is right here, but the name was never added, so the failure is about the name
  // and not the type.
  EXPECT_EQ(MessageOf<ListenerException>(
                [&] { Messenger<bool>::RemoveListener("Evening", Callback<bool>(&a, &Listener::OnBool)); }),
            "Attempting to remove listener for type Evening but Messenger doesn't know about this event type.");
  EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<bool>::Broadcast("Evening", true); }),
            "Broadcasting message Evening but no listener found.");
  EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<int>::Broadcast("Morning Time", 1); }),
            "Broadcasting message Morning Time but listeners have a different signature than the broadcaster.");
  // Having no arguments is a signature of its own, so it is refused just like int.
  EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<>::Broadcast("Morning Time"); }),
            "Broadcasting message Morning Time but listeners have a different signature than the broadcaster.");

  // An empty callback makes the name known with no handler.
  Messenger<bool>::AddListener("Quiet", Callback<bool>());
  EXPECT_TRUE(MessengerInternal::Has("Quiet"));
  EXPECT_EQ(MessageOf<ListenerException>(
                [&] { Messenger<bool>::RemoveListener("Quiet", Callback<bool>(&a, &Listener::OnBool)); }),
            "Attempting to remove listener with for event type Quiet but current listener is null.");
  // A known name with no handler gets the signature message, not the one for a missing listener,
  // because the name itself is found.
  EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<bool>::Broadcast("Quiet", true); }),
            "Broadcasting message Quiet but listeners have a different signature than the broadcaster.");
  // The failed calls changed nothing for the real listener.
  Messenger<bool>::Broadcast("Morning Time", true);
  // A single entry shows that neither the refused calls nor the empty callback under the other
  // name reached this listener.
  EXPECT_EQ(a.seen, (std::vector<std::string>{"true"}));
}

TEST_F(MessengerTest, NamesAreSubstitutedOnce) {
  // The name looks like a placeholder itself. It has to appear in the message as it is, without
  // being filled in a second time.
  EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<>::Broadcast("{0}"); }),
            "Broadcasting message {0} but no listener found.");
}

TEST_F(MessengerTest, AHandlerMayRemoveItselfWhileTheEventIsDelivered) {
  struct SelfRemover {
    int calls = 0;
    void On() {
      ++calls;
      // The handler builds an equal callback from its own address and removes it while the
      // broadcast that called it is still running.
      Messenger<>::RemoveListener("once", Callback<>(this, &SelfRemover::On));
    }
  } first, second;
  Messenger<>::AddListener("once", Callback<>(&first, &SelfRemover::On));
  Messenger<>::AddListener("once", Callback<>(&second, &SelfRemover::On));
  Messenger<>::Broadcast("once");
  EXPECT_EQ(first.calls, 1);
  // The second handler must still be reached after the first has left the list. Walking the live
  // list by index would skip it: with the first gone, the second moves to position 0 while the
  // walk goes on to 1.
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(MessengerInternal::Has("once"));
}

TEST_F(MessengerTest, MorningTimeSwitchesEveryEnabledTimedLight) {
  // Builds an object with a light in the given state and a TimedLighting that starts listening at
  // once, since the object is active.
  auto lamp = [&](const char* name, bool lit) -> SceneObject& {
    SceneObject& o = scene().CreateObject(name);
    o.AddComponent<Light>().enabled(lit);
    o.AddComponent<TimedLighting>();
    return o;
  };
  SceneObject& a = lamp("a", true);
  // One lamp starts lit and the other dark, so equal results after a broadcast show that the light
  // is set from the value and not toggled.
  SceneObject& b = lamp("b", false);
  SceneObject& off = lamp("off", true);
  // This lamp is lit, so it would go dark at the first broadcast if its handler were still
  // registered.
  off.GetComponent<TimedLighting>()->enabled(false);  // stops listening

  // True means that morning has come and the lamps go out; false lights them again.
  Messenger<bool>::Broadcast(TimedLighting::kMorningTime, true);
  EXPECT_FALSE(a.GetComponent<Light>()->enabled());
  EXPECT_FALSE(b.GetComponent<Light>()->enabled());
  EXPECT_TRUE(off.GetComponent<Light>()->enabled());
  Messenger<bool>::Broadcast(TimedLighting::kMorningTime, false);
  EXPECT_TRUE(a.GetComponent<Light>()->enabled());
  EXPECT_TRUE(b.GetComponent<Light>()->enabled());
  EXPECT_THROW(Messenger<int>::Broadcast(TimedLighting::kMorningTime, 1), BroadcastException);

  // Switching the objects off removes their handlers; the name goes with the last.
  a.SetActive(false);
  b.SetActive(false);
  // The lamp disabled earlier had already left the list, so these two were the last handlers under
  // the name.
  EXPECT_FALSE(MessengerInternal::Has(TimedLighting::kMorningTime));
}

}  // namespace
}  // namespace tv
