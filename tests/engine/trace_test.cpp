// The trace's events as JSON lines (what the runner writes and every host's trace is compared by),
// and what an event gives back to the tests that read it.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/trace.h"

using engine::RawJson;
using engine::Trace;

TEST(TraceLines, AreJsonWithTheirValuesWrittenAsTheTraceWritesThem) {
  struct Case {
    Trace::Value value;
    const char* written;
  };
  // Doubles are rounded to three decimals and lose their trailing zeros: 1.23456 gives 1.235, and
  // 2.5e-4 rounds to 0.000 and so to 0. A small negative such as -1e-4 must not become -0. JSON
  // has no infinity or NaN, hence null, and a RawJson value goes in without quotes.
  const Case cases[] = {
      {true, "true"},
      {false, "false"},
      {std::int64_t{-12}, "-12"},
      {3.0, "3"},
      {-40.0, "-40"},
      {0.25, "0.25"},
      {1.23456, "1.235"},
      {2.5e-4, "0"},
      {-1e-4, "0"},
      {1e15, "1000000000000000"},
      {123456789.5, "123456789.5"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::string("SceneMenu"), R"("SceneMenu")"},
      {std::string("say \"hi\"\\ \n\r\t\x01\x1f end"), R"("say \"hi\"\\ \n\r\t\u0001\u001f end")"},
      {std::string("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
      {RawJson{R"([1,{"a":2}])"}, R"([1,{"a":2}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // The time, unlike a value, keeps its three decimals: 12.3456 gives 12.346 here, and 0 gives
    // 0.000 in the next test.
    const Trace::Event e{12.3456, "effect", {{"value", c.value}}};
    EXPECT_EQ(e.json(), std::string(R"({"t":12.346,"event":"effect","value":)") + c.written + "}");
  }
}

TEST(TraceLines, KeepTheirFieldsInOrderAndQuoteTheirNames) {
  // "b" stands before "a" so that sorting the fields by name would show.
  const Trace::Event e{0, "a \"kind\"", {{"b", std::int64_t{1}}, {"a\n", true}}};
  EXPECT_EQ(e.json(), R"({"t":0.000,"event":"a \"kind\"","b":1,"a\n":true})");
}

TEST(TraceEvents, GiveTheirFieldsBackByTypeAndTheFallbackOtherwise) {
  const Trace::Event e{1, "x", {{"name", std::string("n")}, {"id", std::int64_t{7}}, {"at", 0.5}, {"loop", true}}};
  EXPECT_EQ(e.text("name"), "n");
  EXPECT_EQ(e.text("id", "none"), "none") << "a number is no text";
  EXPECT_EQ(e.integer("id"), 7);
  // The value 0.5 is not cut down to 0: the default fallback, -1, comes back.
  EXPECT_EQ(e.integer("at"), -1) << "a fraction is no integer";
  EXPECT_EQ(e.number("at"), 0.5);
  EXPECT_EQ(e.number("id"), 7.0) << "an integer is a number";
  EXPECT_EQ(e.number("missing", 9), 9);
  EXPECT_TRUE(e.flag("loop"));
  // A text field gives the fallback false, although the field is there.
  EXPECT_FALSE(e.flag("name"));
  EXPECT_TRUE(e.has("at"));
  EXPECT_FALSE(e.has("missing"));
}

TEST(TraceEvents, AreStampedByTheClockHandedToTheSinkAndKeptWhenAsked) {
  Trace trace;
  double now = 1.5;
  // The clock reads `now` by reference, so changing the variable moves the time of the next event.
  trace.setClock([&] { return now; });
  std::vector<std::string> seen;
  trace.setSink([&](const Trace::Event& e) { seen.push_back(e.json()); });
  trace.emit("scene", {{"to", std::string("A")}});
  now = 2;
  // This stops the storing of later events but leaves the first one in place, and the sink still
  // receives both.
  trace.setKeepEvents(false);
  trace.emit("scene", {{"to", std::string("B")}});
  EXPECT_EQ(seen, (std::vector<std::string>{R"({"t":1.500,"event":"scene","to":"A"})",
                                            R"({"t":2.000,"event":"scene","to":"B"})"}));
  ASSERT_EQ(trace.events().size(), 1U) << "kept only while keeping was on";
  EXPECT_EQ(trace.events().front().text("to"), "A");
}
