// The notification centre: who is told of a post, in which order, and what observers may do to the
// list while they are told.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/notification.h"
#include "engine/ref.h"

using engine::NotificationCenter;

namespace {

// Owners are only compared: any distinct addresses do.
const int kA = 1;
const int kB = 2;

// A centre together with the log that its observers share. The observers made by writes() keep a
// pointer to this object, so it must stay where it is, neither moved nor copied, while they can
// still be told.
struct Told {
  NotificationCenter centre;
  std::vector<std::string> log;

  // An observer that writes "who:name" in the log, then does `then`.
  NotificationCenter::Observer writes(const std::string& who, const std::string& name,
                                      std::function<void()> then = {}) {
    return [this, who, name, then = std::move(then)](engine::Ref*) {
      // Logged before `then` runs, so whatever a post made inside `then` adds to the log comes
      // after this observer's own entry.
      log.push_back(who + ":" + name);
      if (then) {
        then();
      }
    };
  }
  // The owner is what the centre removes observers by; who is nothing but the text that stands for
  // it in the log.
  void observe(const void* owner, const std::string& who, const std::string& name, std::function<void()> then = {}) {
    centre.addObserver(owner, name, writes(who, name, std::move(then)));
  }
};

struct Case {
  const char* what;
  std::function<void(Told&)> steps;
  std::vector<std::string> told;
};

// GoogleTest finds this function through the type of its argument, so it must stay in the
// namespace of Case. It makes a failing case show its sentence instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class Notifications : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(Notifications, ReachTheObserversOfTheirName) {
  Told t;
  GetParam().steps(t);
  EXPECT_EQ(t.log, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(NotificationCenter, Notifications,
                         ::testing::ValuesIn(std::vector<Case>{
                             {"only the observers of the name, in the order they came",
                              [](Told& n) {
                                // b is added before a, so the expected order is that of arrival
                                // and not that of the names or owners.
                                n.observe(&kB, "b", "go");
                                n.observe(&kA, "a", "stop");
                                n.observe(&kA, "a", "go");
                                n.centre.post("go");
                              },
                              {"b:go", "a:go"}},
                             {"a name no one observes tells no one",
                              [](Told& n) {
                                n.observe(&kA, "a", "go");
                                n.centre.post("gone");
                              },
                              {}},
                             {"removing one name of an owner leaves its others and other owners'",
                              [](Told& n) {
                                n.observe(&kA, "a", "go");
                                n.observe(&kA, "a", "stop");
                                n.observe(&kB, "b", "go");
                                // Takes away one pair of owner and name: a still hears "stop", and
                                // b still hears "go".
                                n.centre.removeObserver(&kA, "go");
                                n.centre.post("go");
                                n.centre.post("stop");
                              },
                              {"b:go", "a:stop"}},
                             {"removing all of an owner's leaves the other owners'",
                              [](Told& n) {
                                n.observe(&kA, "a", "go");
                                n.observe(&kA, "a", "stop");
                                n.observe(&kB, "b", "go");
                                n.centre.removeAllObservers(&kA);
                                n.centre.post("go");
                                n.centre.post("stop");
                              },
                              {"b:go"}},
                             {"an observer that removes itself is told this once",
                              [](Told& n) {
                                // The list changes while it is being gone through. b, which stands
                                // after the removed entry, must not be skipped in the first post,
                                // and the second post finds b alone.
                                n.observe(&kA, "a", "go", [&n] { n.centre.removeObserver(&kA, "go"); });
                                n.observe(&kB, "b", "go");
                                n.centre.post("go");
                                n.centre.post("go");
                              },
                              {"a:go", "b:go", "b:go"}},
                             {"an observer that removes a later one keeps it from being told now",
                              [](Told& n) {
                                // b was in the list when the post began but is gone before its
                                // turn. Telling everyone from a copy taken at the start, with no
                                // further check, would still log "b:go".
                                n.observe(&kA, "a", "go", [&n] { n.centre.removeAllObservers(&kB); });
                                n.observe(&kB, "b", "go");
                                n.centre.post("go");
                              },
                              {"a:go"}},
                             {"an observer added while a name is told hears the next post",
                              [](Told& n) {
                                n.observe(&kA, "a", "go", [&n] {
                                  // The log holds exactly one entry only while the first post is
                                  // told, so b is added once. Without this check the second post
                                  // would add it again.
                                  if (n.log.size() == 1) {
                                    n.observe(&kB, "b", "go");
                                  }
                                });
                                n.centre.post("go");
                                n.centre.post("go");
                              },
                              {"a:go", "a:go", "b:go"}},
                             {"a post from inside an observer is told at once, to everyone",
                              [](Told& n) {
                                // The inner post runs to its end before the outer one goes on to
                                // its next observer, which puts "b:stop" between "a:go" and
                                // "b:go".
                                n.observe(&kA, "a", "go", [&n] { n.centre.post("stop"); });
                                n.observe(&kB, "b", "stop");
                                n.observe(&kB, "b", "go");
                                n.centre.post("go");
                              },
                              {"a:go", "b:stop", "b:go"}},
                         }));

TEST(NotificationCenter, AnObserverIsGivenThePostedObjectAndEveryPostIsCounted) {
  NotificationCenter centre;
  struct Thing : engine::Ref {};
  Thing thing;
  std::vector<engine::Ref*> given;
  centre.addObserver(&kA, "go", [&](engine::Ref* object) { given.push_back(object); });
  centre.post("go", &thing);
  // A post without an object hands the observer a null pointer, so an observer that uses the
  // object must check it first.
  centre.post("go");
  centre.post("unheard");
  EXPECT_EQ(given, (std::vector<engine::Ref*>{&thing, nullptr}));
  EXPECT_EQ(centre.postCount("go"), 2);
  EXPECT_EQ(centre.postCount("unheard"), 1) << "counted though no one observes it";
  // Asking for a name that was not posted gives 0, not an error.
  EXPECT_EQ(centre.postCount("never"), 0);
}
