// Tests of TempString, string variables and the string functions and conversions.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "runtime/core/Heaps.h"
#include "runtime/core/Strings.h"

namespace {

// TempString is shared by the whole program: each test starts where the last one left it and
// puts TempPosition back afterwards. Heap caps are lifted whatever the test did.
class StringsTest : public ::testing::Test {
 protected:
  // Remembers where the used part of TempString ends, so that TearDown can drop whatever the test
  // appended.
  void SetUp() override { start_ = TempPosition; }
  void TearDown() override {
    platform::SetHeapLimit(StringHeap, 0);
    TempPosition = start_;
  }

  // What TempString holds from `from` to TempPosition, checking the terminator behind it.
  static std::string TempText(std::int32_t from) {
    // Also checks that the writer left a terminator right at TempPosition. The terminator is not
    // counted in the returned text.
    EXPECT_EQ(TempStringBase[TempPosition], '\0');
    return std::string(TempStringBase + from, static_cast<std::size_t>(TempPosition - from));
  }

  // Makes every further growth of StringHeap fail.
  static void FreezeStringHeap() {
    platform::SetHeapLimit(StringHeap, static_cast<SIZE_T>(platform::HeapCountsOf(StringHeap).liveBytes));
  }

  std::int32_t start_ = 0;
};

TEST_F(StringsTest, StrFromIntWritesDecimalTextAndAdvancesByItsLength) {
  struct Case {
    std::int32_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-1, "-1"},
      {7, "7"},
      {1000000, "1000000"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : cases) {
    std::int32_t position = TempPosition;
    // StrFromInt writes at position and moves TempPosition past the digits only. For -2147483648
    // that is 11 characters.
    StrFromInt(c.value, position);
    EXPECT_EQ(TempPosition, position + static_cast<std::int32_t>(std::strlen(c.text))) << c.text;
    EXPECT_EQ(TempText(position), c.text);
    // Putting TempPosition back drops this case's text before the next case.
    TempPosition = position;
  }
}

TEST_F(StringsTest, ExpressionIsBuiltPieceByPieceAndDroppedByTheRestore) {
  std::int32_t s = TempPosition;
  TempAppend("Score: ");
  StrFromInt(120, TempPosition);
  TempPosition += 1;  // the terminator becomes part of the argument
  EXPECT_STREQ(TempStringBase + s, "Score: 120");
  // 11 is the 7 characters of "Score: ", plus 3 digits, plus the terminator.
  EXPECT_EQ(TempPosition, s + 11);
  TempPosition = s;
}

TEST_F(StringsTest, TempAppendOfNullOnlyTerminates) {
  std::int32_t s = TempPosition;
  TempAppend("ab");
  // A stray byte at the end shows that appending null writes a terminator over it without moving
  // TempPosition.
  TempStringBase[TempPosition] = 'x';
  TempAppend(nullptr);
  EXPECT_EQ(TempPosition, s + 2);
  EXPECT_EQ(TempText(s), "ab");
  // Moves TempPosition back by two, to s.
  TempGiveBack(2);
  EXPECT_EQ(TempPosition, s);
}

TEST_F(StringsTest, ReserveGrowsOnlyWhenFewerThanFourBytesWouldBeLeft) {
  // A need of TempCapacity - 5 still fits; TempCapacity - 4 grows to the need + 16384.
  std::int32_t s = TempPosition;
  std::int32_t capacity = TempCapacity;
  // TempReserve(n, s) takes n bytes from s and moves TempPosition to s + n. Here s + n is capacity
  // - 5, which leaves 5 bytes, enough to keep the block.
  char* fits = TempReserve(capacity - 5 - s, s);
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(TempCapacity, capacity);
  EXPECT_EQ(TempPosition, capacity - 5);

  TempPosition = s;
  // Leaving only 4 bytes is too few, so the capacity becomes capacity - 4 + 16384. The reserved
  // space still starts at offset s of the possibly moved block.
  char* grows = TempReserve(capacity - 4 - s, s);
  ASSERT_NE(grows, nullptr);
  EXPECT_EQ(TempCapacity, capacity - 4 + 16384);
  EXPECT_EQ(grows, TempStringBase + s);
}

TEST_F(StringsTest, TextBuiltBeforeAGrowthSurvivesIt) {
  std::int32_t s = TempPosition;
  TempAppend("kept ");
  // The piece is longer than the whole capacity, so the append must grow TempString. The text
  // written before it must remain at s.
  std::string longPiece(static_cast<std::size_t>(TempCapacity) + 100, 'z');
  std::int32_t capacity = TempCapacity;
  TempAppend(longPiece.c_str());
  EXPECT_GT(TempCapacity, capacity);
  EXPECT_EQ(TempText(s), "kept " + longPiece);
}

TEST_F(StringsTest, AppendingTextFromTempStringItselfSurvivesAGrowth) {
  // The first piece just fits; appending it again must grow, and may move, the block.
  std::int32_t s = TempPosition;
  // The piece ends at capacity - 5, so the first append does not grow. The marked first and last
  // characters show that no copy is shifted or cut.
  std::string piece(static_cast<std::size_t>(TempCapacity - 5 - s), 'p');
  piece.front() = '<';
  piece.back() = '>';
  TempAppend(piece.c_str());
  std::int32_t capacity = TempCapacity;
  // The source is TempString itself. The result shows its text was copied whole even though the
  // block grew.
  TempAppend(TempStringBase + s);
  EXPECT_GT(TempCapacity, capacity);
  EXPECT_EQ(TempText(s), piece + piece);
}

TEST_F(StringsTest, OffsetsFollowTheUsedPartOfTempString) {
  std::int32_t s = TempPosition;
  TempAppend("abc");
  char elsewhere[4] = "abc";
  // TempOffsetOf gives the offset plus one, so 0 is free to mean "not in the used part". The
  // terminator position still counts; one past it does not.
  EXPECT_EQ(TempOffsetOf(TempStringBase), 1);
  EXPECT_EQ(TempOffsetOf(TempStringBase + s + 1), s + 2);
  EXPECT_EQ(TempOffsetOf(TempStringBase + TempPosition), TempPosition + 1);  // the end counts
  EXPECT_EQ(TempOffsetOf(TempStringBase + TempPosition + 1), 0);
  EXPECT_EQ(TempOffsetOf(elsewhere), 0);
  EXPECT_EQ(TempOffsetOf(nullptr), 0);
  EXPECT_EQ(TempAddressAt(TempOffsetOf(TempStringBase + s + 1)), TempStringBase + s + 1);
  // TempAddressAt undoes TempOffsetOf, and 0 gives null.
  EXPECT_EQ(TempAddressAt(0), nullptr);
}

TEST_F(StringsTest, StrOfSpaces) {
  // A count of zero or less writes only the terminator.
  const std::pair<std::int32_t, const char*> cases[] = {{-3, ""}, {0, ""}, {4, "    "}};
  for (const auto& [n, text] : cases) {
    std::int32_t position = TempPosition;
    StrOfSpaces(n, position);
    EXPECT_EQ(TempText(position), text) << n;
    TempPosition = position;
  }
}

TEST_F(StringsTest, StrAlignRightPadsOrCutsToExactlyTheWidth) {
  struct Case {
    const char* text;
    std::int32_t width;
    const char* fill;
    const char* result;
  };
  // A narrower width keeps the leftmost characters ("abc" in 2 gives "ab"), and a negative width
  // gives nothing. A null fill pads with spaces and null text counts as empty. Only the first
  // character of a longer fill is used ("xyz" pads with x).
  const Case cases[] = {
      {"abc", 6, "0", "000abc"}, {"abc", 2, "0", "ab"},   {"abc", 3, "0", "abc"},
      {"abc", 5, nullptr, "  abc"}, {"abc", -1, "0", ""}, {nullptr, 3, "*", "***"},
      {"", 2, "-", "--"},         {"7", 3, "xyz", "xx7"},
  };
  for (const Case& c : cases) {
    std::int32_t position = TempPosition;
    StrAlignRight(c.text, c.width, c.fill, position);
    EXPECT_EQ(TempText(position), c.result) << (c.text ? c.text : "(null)") << " in " << c.width;
    TempPosition = position;
  }
}

TEST_F(StringsTest, StrAlignRightOfTextInTempStringMatchesACopy) {
  // The source lies where the result goes, just behind it, or ahead of it; the widths include
  // one large enough to move the block during the reservation.
  struct Case {
    std::int32_t textAt;  // relative to the result position
    std::int32_t width;
  };
  const Case cases[] = {{0, 8}, {0, 2}, {3, 8}, {0, TempCapacity + 10}};
  for (const Case& c : cases) {
    std::int32_t s = TempPosition;
    // Moves TempPosition to s + textAt, so the source "12345" is written that far from where the
    // result will start.
    TempReserve(c.textAt, s);
    TempAppend("12345");
    std::string expected =
        c.width >= 5 ? std::string(static_cast<std::size_t>(c.width) - 5, '.') + "12345" : std::string("12345", c.width);
    // Back to s, so the result overwrites the place where its own source lies.
    TempPosition = s;
    StrAlignRight(TempStringBase + s + c.textAt, c.width, ".", s);
    EXPECT_EQ(TempText(s), expected) << c.textAt << ", " << c.width;
    TempPosition = s;
  }
}

TEST_F(StringsTest, IntFromStrReadsDecimalHexAndBinaryWithWrapAround) {
  // Leading spaces, tabs and one sign are skipped. $ starts hex and % starts binary, and reading
  // stops at the first digit outside the base ("%102" is 2, "$1g" is 1). A space after the sign
  // gives 0. Values wrap modulo 2^32, so 4294967297 is 1 and 2147483648 is the most negative
  // value.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"  42abc", 42},         {"-$ff", -255},         {"%101", 5},           {"$", 0},
      {"abc", 0},              {" - 12", 0},           {nullptr, 0},          {"", 0},
      {"\t+17", 17},           {"$7fffFFFF", 2147483647}, {"$FFFFFFFF", -1},   {"-%11", -3},
      {"%102", 2},             {"$1g", 1},             {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967297", 1},       {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(IntFromStr(text), value) << (text ? text : "(null)");
}

TEST_F(StringsTest, FloatToIntTruncatesTowardZeroInEveryRoundingMode) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::pair<double, std::int32_t> cases[] = {
      {0.999, 0},
      {-0.999, 0},
      {123.5, 123},
      {-123.5, -123},
      {2.9, 2},
      {2147483647.9, 2147483647},
      {-2147483648.9, kMin},
      // Beyond the type, and NaN: the most negative value.
      {2147483648.0, kMin},
      {-2147483649.0, kMin},
      {std::numeric_limits<double>::infinity(), kMin},
      {-std::numeric_limits<double>::infinity(), kMin},
      {std::nan(""), kMin},
  };
  // The rounding mode is saved and put back so that later tests are unaffected. Each case must
  // give the same result in every mode tried.
  const int saved = std::fegetround();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    for (const auto& [x, value] : cases) EXPECT_EQ(FloatToInt(x), value) << x << " in mode " << mode;
  }
  std::fesetround(saved);
}

TEST_F(StringsTest, StringVariablesOwnTheirBlocks) {
  const platform::HeapCounts before = platform::HeapCountsOf(StringHeap);
  StringVariable a = nullptr;
  // Copying null leaves the variable null instead of making an empty block.
  StrCopyNew(&a, nullptr);
  EXPECT_EQ(a, nullptr);
  StrCopyNew(&a, "first");
  EXPECT_STREQ(a, "first");

  StrAssign(&a, "a longer text");
  EXPECT_STREQ(a, "a longer text");
  StrAssign(&a, "");
  EXPECT_STREQ(a, "");
  // After the empty text the variable still holds one block. Its counted size is 5 bytes over the
  // start, not the size of the longer text before it.
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBlocks, before.liveBlocks + 1);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBytes, before.liveBytes + 5);

  // Assigning null frees the block and leaves the variable null.
  StrAssign(&a, nullptr);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBlocks, before.liveBlocks);

  StringVariable b = nullptr;
  StrAssign(&b, "made by assign");
  EXPECT_STREQ(b, "made by assign");
  StrFree(b);
  // StrFree of null does nothing.
  StrFree(nullptr);
  EXPECT_EQ(platform::HeapCountsOf(StringHeap).liveBytes, before.liveBytes);
}

TEST_F(StringsTest, StrAssignOfAPartOfTheVariableItself) {
  StringVariable a = nullptr;
  StrAssign(&a, "prefix:value");
  // The source lies inside the variable's own block. The result shows it is taken whole even
  // though that block is replaced.
  StrAssign(&a, a + 7);
  EXPECT_STREQ(a, "value");
  StrAssign(&a, a);
  EXPECT_STREQ(a, "value");
  StrAssign(&a, a + 5);  // its terminator: the empty text
  EXPECT_STREQ(a, "");
  StrFree(a);
}

TEST_F(StringsTest, StrAssignFromTempStoresTheExpressionAndDropsIt) {
  StringVariable a = nullptr;
  StrAssign(&a, "old");
  std::int32_t s = TempPosition;
  TempAppend("Lap ");
  StrFromInt(3, TempPosition);
  // Returns s and puts TempPosition back to it, so the expression is dropped once it is stored.
  EXPECT_EQ(StrAssignFromTemp(&a, s), s);
  EXPECT_STREQ(a, "Lap 3");
  EXPECT_EQ(TempPosition, s);

  // An empty expression still gives a block of its own.
  EXPECT_EQ(StrAssignFromTemp(&a, s), s);
  EXPECT_STREQ(a, "");
  StrFree(a);
}

TEST_F(StringsTest, StrEqualComparesWholeTextsWithNullAsEmpty) {
  struct Case {
    const char* a;
    const char* b;
    int equal;
  };
  // Null counts as the empty text. The comparison is case-sensitive and covers the whole length,
  // so a prefix is not equal.
  const Case cases[] = {{nullptr, "", 1}, {"", nullptr, 1}, {nullptr, nullptr, 1}, {"abc", "abc", 1},
                        {"abc", "abcd", 0}, {"abc", "abC", 0}, {nullptr, "a", 0}};
  for (const Case& c : cases) EXPECT_EQ(StrEqual(c.a, c.b), c.equal) << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
}

TEST_F(StringsTest, WithoutHeapRoomTempStringStaysAsItWas) {
  // Put the end of the used part just short of the capacity, so that each writer must grow.
  std::int32_t s = TempCapacity - 8;
  TempPosition = s;
  // A marker byte at s shows whether a failing writer touched the end of the used part.
  TempStringBase[s] = '#';
  char* base = TempStringBase;
  std::int32_t capacity = TempCapacity;
  FreezeStringHeap();

  // Each writer needs more than the 8 bytes left, so each must try to grow and fail. After each
  // one, position, capacity, base and marker must be as before.
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"TempReserve", [] { EXPECT_EQ(TempReserve(64, TempPosition), nullptr); }},
      {"TempAppend", [] { TempAppend("a text of some length"); }},
      {"StrFromInt", [] { StrFromInt(5, TempPosition); }},
      {"StrOfSpaces", [] { StrOfSpaces(20, TempPosition); }},
      {"StrAlignRight", [] { StrAlignRight("x", 20, "0", TempPosition); }},
  };
  for (const auto& [name, write] : writers) {
    write();
    EXPECT_EQ(TempPosition, s) << name;
    EXPECT_EQ(TempCapacity, capacity) << name;
    EXPECT_EQ(TempStringBase, base) << name;
    EXPECT_EQ(TempStringBase[s], '#') << name;
  }
}

TEST_F(StringsTest, WithoutHeapRoomVariablesKeepTheirText) {
  StringVariable held = nullptr;
  StrAssign(&held, "short");
  StringVariable empty = nullptr;
  std::int32_t s = TempPosition;
  TempAppend("an expression");
  FreezeStringHeap();

  // Each failing call leaves its variable as it was: held keeps "short", and empty stays null.
  StrAssign(&held, "a much longer text than before");
  EXPECT_STREQ(held, "short");
  StrAssign(&empty, "text");
  EXPECT_EQ(empty, nullptr);
  StrCopyNew(&empty, "text");
  EXPECT_EQ(empty, nullptr);
  // Even when the copy fails, StrAssignFromTemp returns s and drops the expression.
  EXPECT_EQ(StrAssignFromTemp(&held, s), s);
  EXPECT_STREQ(held, "short");
  EXPECT_EQ(TempPosition, s);

  // The cap is lifted before held is freed, so the test leaves no block behind.
  platform::SetHeapLimit(StringHeap, 0);
  StrFree(held);
}

}  // namespace
