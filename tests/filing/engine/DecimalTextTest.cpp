/*
 * Tests the decimal text routines behind filing amounts: StoredAmount::parse reads a decimal
 * string, utlData::appendRounded rounds it on its decimal digits, appendDouble15 writes a double
 * as text and appendDoubleUnits writes a double straight into a field. rounded() and fast() wrap
 * the first and third. The randomized test binds 20000 doubles into SQLite and requires both the
 * double's text and the direct field to match what SQLite's own text of the value gives at 2 and 4
 * decimals.
 */
#include "filing/engine/DecimalText.h"

#include "filing/engine/DoubleText.h"
#include "filing/engine/FieldFormatter.h"

#include <charconv>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

namespace
{
// The test fails if parsing does not succeed or rounding does not return Ok, but the text built so
// far is still returned.
std::string rounded(std::string_view text, int decimals)
{
    StoredAmount::Decimal number;
    EXPECT_TRUE(StoredAmount::parse(text, number)) << text;
    std::string out;
    EXPECT_EQ(utlData::appendRounded(number, decimals, out), utlData::DecimalResult::Ok) << text;
    return out;
}

std::string fast(double value)
{
    std::string out;
    utlData::appendDouble15(value, out);
    return out;
}

TEST(DecimalText, RoundsOnTheDigitsHalfAwayFromZero)
{
    // Rounding pads to the requested decimals, writes no leading zero before the point (".07"),
    // drops the sign of a result that rounds to zero (-0.004 gives ".00"), carries through nines
    // (9.995 gives "10.00") and accepts exponent forms.
    EXPECT_EQ(rounded("1234.5", 2), "1234.50");
    EXPECT_EQ(rounded("0.07", 2), ".07");
    EXPECT_EQ(rounded("0", 2), ".00");
    EXPECT_EQ(rounded("-0.004", 2), ".00");
    EXPECT_EQ(rounded("-2.345", 2), "-2.35");
    EXPECT_EQ(rounded("9.995", 2), "10.00");
    EXPECT_EQ(rounded("000123.4500", 2), "123.45");
    EXPECT_EQ(rounded("1.0e+15", 2), "1000000000000000.00");
    EXPECT_EQ(rounded("1.5E-2", 4), ".0150");
    EXPECT_EQ(rounded("2.5", 4), "2.5000");
}

// The assembler reads a REAL from the double; it must give the amount SQLite's own text of it gives.
TEST(DecimalText, DoubleConversionAgreesWithSqliteText)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // CAST(? AS TEXT) yields SQLite's text for each bound REAL.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT CAST(? AS TEXT)", -1, &stmt, nullptr), SQLITE_OK);

    // A fixed seed makes every run draw the same values.
    std::mt19937_64 random(20240131);
    std::uniform_int_distribution<long long> cents(-10'000'000'000LL, 10'000'000'000LL);
    std::uniform_real_distribution<double> any(-1e13, 1e13);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int i = 0; i < 20000; ++i) {
        double value;
        switch (shape(random)) {
        case 0:
            value = static_cast<double>(cents(random)) / 100; // an amount as typed
            break;
        case 1:
            value = static_cast<double>(cents(random)) / 1000 + 0.0005; // a half cent
            break;
        case 2:
            // Dividing by up to 10^11 spreads values over many magnitudes.
            value = any(random) / std::pow(10.0, static_cast<double>(i % 12)); // sums with binary noise
            break;
        default:
            value = 0.1 * static_cast<double>(i % 1000) + 0.2;
            break;
        }
        sqlite3_bind_double(stmt, 1, value);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        const std::string sqliteText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // Resetting lets the statement be bound and stepped again for the next value.
        sqlite3_reset(stmt);
        for (int decimals : {2, 4}) {
            ASSERT_EQ(rounded(fast(value), decimals), rounded(sqliteText, decimals))
                << "value " << sqliteText << " read as " << fast(value);
            // The assembler's shortcut from the double straight to the field gives the text road's field.
            std::string direct;
            // When appendDoubleUnits declines a value, only the text road is checked; 'c' is the
            // two-decimal money type and '4' the four-decimal one, both 18 wide.
            if (utlData::appendDoubleUnits(value, decimals, 18, direct)) {
                std::string field;
                utlData::appendField(sqliteText, decimals == 2 ? 'c' : '4', 18, true, true, field);
                ASSERT_EQ(direct, field) << "value " << sqliteText;
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(DecimalText, DoubleConversionEdges)
{
    // The expected 1.01 shows the text carries 1.005, not the double's slightly smaller exact
    // value, which would round to 1.00.
    EXPECT_EQ(rounded(fast(1.005), 2), "1.01");
    EXPECT_EQ(rounded(fast(0.285), 2), ".29");
    EXPECT_EQ(rounded(fast(0.1 + 0.2), 2), ".30");
    EXPECT_EQ(rounded(fast(1e15), 2), "1000000000000000.00");
    EXPECT_EQ(rounded(fast(1e-7), 2), ".00");
    EXPECT_EQ(rounded(fast(-0.0), 2), ".00");
    StoredAmount::Decimal number;
    // The text written for infinity is not a number parse accepts.
    EXPECT_FALSE(StoredAmount::parse(fast(std::numeric_limits<double>::infinity()), number));
}
} // namespace
