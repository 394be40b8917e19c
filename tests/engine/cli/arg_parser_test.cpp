// The option table: what each kind of option takes, the one-line refusals, operands and help.
#include "engine/cli/arg_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

/// Every kind of option, writing into one record that prints as a line.
struct Record {
  // Whether a flag was given shows as a bare word in Line(), and left out otherwise; every other
  // field prints with its value.
  bool json = false;
  bool quiet = false;
  std::string name = "-";
  int count = 5;
  long long big = 0;
  double rate = 1;
  std::string mode = "a";
  // One --span fills both ends.
  std::uint32_t first = 0, last = 0;

  // Puts the whole record on one line, so that a case also catches an option that wrote into the
  // wrong field. std::to_string gives a double six decimals, which is why a rate of 2 is expected
  // as "2.000000".
  [[nodiscard]] std::string Line() const {
    return std::string(json ? "json " : "") + (quiet ? "quiet " : "") + "name=" + name +
           " count=" + std::to_string(count) + " big=" + std::to_string(big) + " rate=" + std::to_string(rate) +
           " mode=" + mode + " span=" + std::to_string(first) + "-" + std::to_string(last);
  }
};

// Binds each option to a field of the caller's record by reference, so the record has to outlive
// the parser returned here.
ArgParser Table(Record& r) {
  ArgParser parser("tool");
  // The calls chain on the parser itself, and Alias names the option declared just before it: "-q"
  // stands for --quiet.
  parser.Flag("--json", "prints JSON", r.json)
      .Flag("--quiet", "prints less", r.quiet)
      .Alias("-q")
      .Text("--name", "TEXT", "a name", r.name)
      .Integer("--count", "N", "how many", r.count, 1, 10)
      .Integer("--big", "B", "any long", r.big, std::numeric_limits<long long>::min(),
               std::numeric_limits<long long>::max())
      .Real("--rate", "X", "a rate", r.rate, 0.5, 2.0)
      .Choice("--mode", "M", "a mode", {"a", "b"}, [&r](std::size_t i) { r.mode = i == 0 ? "a" : "b"; })
      .Range("--span", "A-B", "a span", r.first, r.last, std::uint32_t{0}, std::uint32_t{100})
      .Flag("--help", "this text", r.quiet);
  return parser;
}

// One command line with the exact text that Outcome must give for it.
struct Case {
  std::vector<std::string> args;
  std::string expected;  // the record's line when taken, else the refusal
};

// Builds a fresh record and parser for each call, so no value carries over from one case to the
// next. After a refusal only the message comes back, not what the record holds by then.
std::string Outcome(const std::vector<std::string>& args) {
  Record record;
  ArgParser parser = Table(record);
  const auto parsed = parser.Parse(args);
  return parsed ? record.Line() : parsed.error();
}

// Both ends of a range are accepted, as --count 1 and 10 or --span 0-100 show. A value may follow
// as the next argument or after "=", and only the first "=" splits, so --name=a=b gives "a=b". An
// option that needs a value takes the next argument even if it looks like an option. When an
// option is repeated, the last one wins.
TEST(ArgParser, TakesGoodValuesUpToTheirBounds) {
  const std::string defaults = "name=- count=5 big=0 rate=1.000000 mode=a span=0-0";
  const std::vector<Case> cases{
      {{}, defaults},
      {{"--json", "-q"}, "json quiet " + defaults},
      {{"--count", "1"}, "name=- count=1 big=0 rate=1.000000 mode=a span=0-0"},
      {{"--count=10"}, "name=- count=10 big=0 rate=1.000000 mode=a span=0-0"},
      {{"--count", "3", "--count", "4"}, "name=- count=4 big=0 rate=1.000000 mode=a span=0-0"},
      {{"--big", "-9223372036854775808"}, "name=- count=5 big=-9223372036854775808 rate=1.000000 mode=a span=0-0"},
      {{"--rate", "0.5"}, "name=- count=5 big=0 rate=0.500000 mode=a span=0-0"},
      {{"--rate", "2e0"}, "name=- count=5 big=0 rate=2.000000 mode=a span=0-0"},
      {{"--mode", "b"}, "name=- count=5 big=0 rate=1.000000 mode=b span=0-0"},
      {{"--span", "0-100"}, "name=- count=5 big=0 rate=1.000000 mode=a span=0-100"},
      {{"--span=7-7"}, "name=- count=5 big=0 rate=1.000000 mode=a span=7-7"},
      {{"--name", "two words"}, "name=two words count=5 big=0 rate=1.000000 mode=a span=0-0"},
      {{"--name=a=b"}, "name=a=b count=5 big=0 rate=1.000000 mode=a span=0-0"},
      {{"--name", "--json"}, "name=--json count=5 big=0 rate=1.000000 mode=a span=0-0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.args), c.expected) << testing::PrintToString(c.args);
}

TEST(ArgParser, RefusesWithOneLineNamingTheOptionAndWhatItTakes) {
  // The limits in these texts are the ones passed in Table(), so a change there has to be made
  // here too.
  const std::string count = "--count needs a whole number from 1 to 10, not ";
  const std::string rate = "--rate needs a number from 0.5 to 2, not ";
  const std::string span = "--span needs FIRST-LAST, two whole numbers from 0 to 100, not ";
  // Some numbers are picked for what a narrowing cast would do: 4294967297 is 2^32 + 1 and would
  // become 1 in 32 bits, inside 1 to 10, and 4294967296 would turn 0-4294967296 into the valid
  // span 0-0. The refusal for --big names no range, as its bounds are those of the type. The alias
  // is not split at "=", so "-q=1" is unknown as a whole, while "--nope=3" is reported without its
  // value. After "--" even "--json" counts as an operand, which Parse refuses unless told to
  // accept operands.
  const std::vector<Case> cases{
      // malformed numbers
      {{"--count", "12abc"}, count + "\"12abc\""},
      {{"--count", "+5"}, count + "\"+5\""},
      {{"--count", " 5"}, count + "\" 5\""},
      {{"--count", "0x5"}, count + "\"0x5\""},
      {{"--count", "5.0"}, count + "\"5.0\""},
      {{"--count", ""}, count + "\"\""},
      {{"--rate", "1,5"}, rate + "\"1,5\""},
      {{"--rate", "+1"}, rate + "\"+1\""},
      {{"--rate", "0x1p0"}, rate + "\"0x1p0\""},
      {{"--span", "5"}, span + "\"5\""},
      {{"--span", "-1-3"}, span + "\"-1-3\""},
      {{"--span", "1-3x"}, span + "\"1-3x\""},
      // out of range, including what would wrap in the target's type
      {{"--count", "0"}, count + "\"0\""},
      {{"--count", "11"}, count + "\"11\""},
      {{"--count", "4294967297"}, count + "\"4294967297\""},
      {{"--big", "9223372036854775808"}, "--big needs a whole number, not \"9223372036854775808\""},
      {{"--rate", "2.0001"}, rate + "\"2.0001\""},
      {{"--rate", "inf"}, rate + "\"inf\""},
      {{"--rate", "nan"}, rate + "\"nan\""},
      {{"--span", "1-101"}, span + "\"1-101\""},
      {{"--span", "0-4294967296"}, span + "\"0-4294967296\""},
      {{"--span", "9-3"}, "--span needs FIRST <= LAST, not \"9-3\""},
      {{"--mode", "A"}, "--mode needs one of a, b, not \"A\""},
      // empty text, missing value, flag given a value
      {{"--name", ""}, "--name needs a value, not \"\""},
      {{"--name="}, "--name needs a value, not \"\""},
      {{"--json", "--count"}, "--count needs a value"},
      {{"--json=1"}, "--json takes no value, not \"--json=1\""},
      {{"-q=1"}, "unknown option \"-q=1\" (see \"tool --help\")"},
      // unknown options and operands
      {{"--nope"}, "unknown option \"--nope\" (see \"tool --help\")"},
      {{"--nope=3"}, "unknown option \"--nope\" (see \"tool --help\")"},
      {{"-x"}, "unknown option \"-x\" (see \"tool --help\")"},
      {{"--json", "stray"}, "unexpected argument \"stray\" (see \"tool --help\")"},
      {{"--", "--json"}, "unexpected argument \"--json\" (see \"tool --help\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.args), c.expected) << testing::PrintToString(c.args);
}

// With true as the second argument, Parse hands operands back instead of refusing them.
TEST(ArgParser, HandsBackTheOperandsAndWhatWasGiven) {
  Record record;
  ArgParser parser = Table(record);
  // Parsing stops at the first operand, "coin". All that follows is returned untouched, so "-4" is
  // no unknown option and the later --count 9 leaves the count at 2.
  const auto rest = parser.Parse({"--json", "--count", "2", "coin", "add", "-4", "--count", "9"}, true);
  ASSERT_TRUE(rest) << rest.error();
  EXPECT_EQ(rest.value(), (std::vector<std::string>{"coin", "add", "-4", "--count", "9"}));
  EXPECT_EQ(record.count, 2);
  EXPECT_TRUE(parser.Given("--count"));
  EXPECT_TRUE(parser.Given("--json"));
  EXPECT_FALSE(parser.Given("--rate"));

  // The "--" itself is dropped from the operands.
  const auto dashed = parser.Parse({"-q", "--", "--json"}, true);
  ASSERT_TRUE(dashed);
  EXPECT_EQ(dashed.value(), (std::vector<std::string>{"--json"}));
  EXPECT_TRUE(parser.Given("--quiet"));   // by its alias
  EXPECT_FALSE(parser.Given("--count"));  // each parse starts over
  // A lone dash is an operand, not an option.
  EXPECT_TRUE(parser.Parse({"-"}, true).value() == std::vector<std::string>{"-"});
}

TEST(ArgParser, HelpListsTheOptionsBesideOrBelowTheirNames) {
  bool flag = false;
  int n = 0;
  ArgParser parser("tool");
  parser.Flag("--json", "prints JSON\none object a line", flag).Integer("--a-long-name", "N", "a number", n, 0, 9);
  // The argument is the column where the descriptions start. "  --json" takes 8 characters and
  // fits before column 12; "  --a-long-name N" takes 17, so its description moves to the next
  // line. A line break inside a description continues at the same column.
  EXPECT_EQ(parser.Help(12),
            "  --json    prints JSON\n"
            "            one object a line\n"
            "  --a-long-name N\n"
            "            a number\n");
  // With column 0 no name fits beside its text, so each description goes below, indented by six
  // spaces.
  EXPECT_EQ(parser.Help(0),
            "  --json\n"
            "      prints JSON\n"
            "      one object a line\n"
            "  --a-long-name N\n"
            "      a number\n");
}

}  // namespace
}  // namespace engine
