/*
 * Checks TextField's typing rules by simulating key presses: a typing limit and a typing pattern
 * that filter only what is typed, never text set from code, and a carrier mode that hides the
 * field, removes it from focus and refuses keys even after it is shown.
 */
#include "panels/TextField.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
void typeAtEnd(TextField& field, const QString& keys)
{
    // Puts the cursor after the last character so the keys append; every expected text below
    // assumes appending.
    field.setCursorPosition(static_cast<int>(field.text().size()));
    QTest::keyClicks(&field, keys);
}
} // namespace

TEST(TextField, TypingStopsAtTheLimit)
{
    TextField field;
    field.setTypingLimit(5);
    typeAtEnd(field, QStringLiteral("1234567"));
    EXPECT_EQ(field.text(), QStringLiteral("12345"));
}

TEST(TextField, NoLimitTakesAnyLength)
{
    TextField field;
    const QString longText(300, QLatin1Char('x'));
    typeAtEnd(field, longText);
    EXPECT_EQ(field.text(), longText);
}

TEST(TextField, TextFromCodeIsKeptWholeAndCanBeShortenedButNotGrown)
{
    TextField field;
    field.setTypingLimit(2);
    field.setText(QStringLiteral("Texas"));
    EXPECT_EQ(field.text(), QStringLiteral("Texas"));

    // With "Texas" already past the limit of 2, any typed character is refused.
    typeAtEnd(field, QStringLiteral("!"));
    EXPECT_EQ(field.text(), QStringLiteral("Texas"));

    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("Texa"));
    // Four characters still exceed 2, so retyping the s is refused: such text may only shrink.
    typeAtEnd(field, QStringLiteral("s"));
    EXPECT_EQ(field.text(), QStringLiteral("Texa"));

    field.selectAll();
    // Typing over the selection replaces it, and the limit keeps two of the three keys, giving
    // "TX".
    QTest::keyClicks(&field, QStringLiteral("TXX"));
    EXPECT_EQ(field.text(), QStringLiteral("TX"));

    // A fresh value from code after edits is again kept whole.
    field.setText(QStringLiteral("Oklahoma"));
    EXPECT_EQ(field.text(), QStringLiteral("Oklahoma"));
}

TEST(TextField, PatternRefusesTypedCharactersButNotLoadedText)
{
    TextField field;
    field.setTypingPattern(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?"));
    // The pattern allows up to nine digits and at most two decimals: 'a' and the third decimal 5
    // are refused, leaving 12.50.
    typeAtEnd(field, QStringLiteral("12a.505"));
    EXPECT_EQ(field.text(), QStringLiteral("12.50"));

    field.setText(QStringLiteral("-7 USD"));
    EXPECT_EQ(field.text(), QStringLiteral("-7 USD"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("-7 US"));
}

TEST(TextField, CarrierIsHiddenUnfocusableAndNotTypedInto)
{
    TextField field;
    field.setCarrier(true);
    field.setText(QStringLiteral("12"));
    typeAtEnd(field, QStringLiteral("3"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    EXPECT_TRUE(field.isHidden());
    EXPECT_EQ(field.focusPolicy(), Qt::NoFocus);
    // The binding may show every control of a panel; the carrier still takes no typing.
    field.show();
    typeAtEnd(field, QStringLiteral("3"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
}
