/*
 * Checks the engine's Json type as an ordered object that is also looked up by name. Changes are
 * compared as compact text, which shows member order, and then ExpectFoundByName checks that
 * lookup still agrees with the members after they have moved or gone.
 */
#include "engine/core/json.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace tests {
namespace {

using engine::CompactJson;
using engine::Json;
using engine::ParseJson;

/// Every member is found by its name, and each name in `gone` by none.
void ExpectFoundByName(const Json& object, const std::vector<std::string>& gone) {
  // Walking the members and looking each one up again catches a lookup that points at a neighbour
  // after an erasure has shifted places.
  for (const auto& member : object.items()) {
    EXPECT_EQ(object.at(member.key()), member.value()) << member.key();
    EXPECT_TRUE(object.contains(std::string_view(member.key()))) << member.key();
  }
  for (const std::string& name : gone) EXPECT_FALSE(object.contains(name)) << name;
}

TEST(JsonTest, AnObjectKeepsItsMembersInTheOrderTheyCameThroughEveryChange) {
  struct Row {
    const char* what;
    const char* before;
    std::function<void(Json&)> change;
    const char* after;
  };
  // Each row parses `before`, applies `change` and expects the text `after`. In the row that
  // erases by place, the inner erase removes a and returns the place of b, which the outer one
  // removes, so only c is left.
  const Row rows[] = {
      {"a name given twice takes the last value, in the first place", R"({"b":1,"a":2,"b":3})", [](Json&) {},
       R"({"b":3,"a":2})"},
      {"a new member goes last", R"({"b":1,"a":2})", [](Json& j) { j["0"] = 3; }, R"({"b":1,"a":2,"0":3})"},
      {"emplacing a name that is there keeps its value", R"({"b":1})", [](Json& j) { j.emplace("b", 2); },
       R"({"b":1})"},
      {"an update replaces in place and adds at the end", R"({"x":1,"y":2})",
       [](Json& j) {
         j.update(Json{{"z", 3}, {"x", 9}});
       },
       R"({"x":9,"y":2,"z":3})"},
      {"erasing by name closes the gap", R"({"a":1,"b":2,"c":3,"d":4})", [](Json& j) { j.erase("b"); },
       R"({"a":1,"c":3,"d":4})"},
      {"an erased name comes back last", R"({"a":1,"b":2,"c":3})",
       [](Json& j) {
         // Erases through a string_view, where the row above passes a literal.
         j.erase(std::string_view("a"));
         j["a"] = 4;
       },
       R"({"b":2,"c":3,"a":4})"},
      {"erasing by place gives the next member", R"({"a":1,"b":2,"c":3})",
       [](Json& j) { j.erase(j.erase(j.find("a"))); }, R"({"c":3})"},
      {"erasing a range", R"({"a":1,"b":2,"c":3,"d":4})",
       [](Json& j) { j.erase(std::next(j.begin()), std::prev(j.end())); }, R"({"a":1,"d":4})"},
      {"values change in place", R"({"a":1,"b":2})",
       [](Json& j) {
         for (auto& member : j.items()) member.value() = member.key();
       },
       R"({"a":"a","b":"b"})"},
  };
  for (const Row& row : rows) {
    const Json before = ParseJson(row.before, "test");
    Json object = before;
    row.change(object);
    EXPECT_EQ(CompactJson(object), row.after) << row.what;
    std::vector<std::string> gone;
    // The erased names are worked out from the two states, so a row need not list them. A name
    // that was erased and added again is still contained and does not count as gone.
    for (const auto& member : before.items()) {
      if (!object.contains(member.key())) gone.push_back(member.key());
    }
    ExpectFoundByName(object, gone);
  }
  // In an initializer list the first value of a repeated name stays, unlike in parsed text, where
  // the last one wins: here b is 1, not 3.
  EXPECT_EQ(CompactJson(Json{{"b", 1}, {"a", 2}, {"b", 3}}), R"({"b":1,"a":2})");
}

TEST(JsonTest, ObjectsAreEqualOnlyWithTheirMembersInTheSameOrderAndCopiesAreTheirOwn) {
  const Json object = ParseJson(R"({"a":1,"b":[2]})", "test");
  EXPECT_EQ(object, ParseJson(R"({"a":1,"b":[2]})", "test"));
  EXPECT_NE(object, ParseJson(R"({"b":[2],"a":1})", "test"));
  // The first members are equal, so b coming before c decides.
  EXPECT_LT(object, ParseJson(R"({"a":1,"c":0})", "test"));
  Json copy = object;
  // Both a removal and a change inside the nested array are made on the copy, so sharing at either
  // level would show in the original.
  copy.erase("a");
  copy["b"].push_back(3);
  EXPECT_EQ(CompactJson(object), R"({"a":1,"b":[2]})");
  EXPECT_EQ(CompactJson(copy), R"({"b":[2,3]})");
  ExpectFoundByName(copy, {"a"});
}

TEST(JsonTest, EveryMemberOfALargeObjectIsFoundByNameAfterErasures) {
  Json object = Json::object();
  for (int i = 0; i < 5000; ++i) object[std::to_string(i)] = i;
  std::vector<std::string> gone;
  // Erases 0, 3, 6 and so on up to 4998, which is 1667 names and leaves 3333.
  for (int i = 0; i < 5000; i += 3) {
    gone.push_back(std::to_string(i));
    object.erase(gone.back());
  }
  ExpectFoundByName(object, gone);
  // Starts below every value. The survivors 1, 2, 4, 5 must keep rising, which proves that the
  // erasures did not reorder them.
  int previous = -1;
  for (const Json& value : object) {
    EXPECT_GT(value.get<int>(), previous);
    previous = value.get<int>();
  }
  EXPECT_EQ(object.size(), 5000 - gone.size());
}

}  // namespace
}  // namespace tests
