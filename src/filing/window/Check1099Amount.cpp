#include "filing/window/Check1099Amount.h"

#include <QRegularExpression>

Check1099Amount::Fault Check1099Amount::parse(const QString& text, int digits, qint64& cents)
{
    cents = 0;
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        return Fault::None;
    }
    // Plain decimal notation only: SQLite writes large or tiny REALs with an exponent, so that is accepted too,
    // but grouping commas, currency signs and words are not numbers the file can carry.
    static const QRegularExpression number(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,4}))?$)"));
    const QRegularExpressionMatch match = number.match(value);
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0)) {
        return Fault::NotNumber;
    }
    QString mantissa = match.captured(2) + match.captured(3);
    // The value is mantissa * 10^-scale.
    int scale = int(match.capturedLength(3)) - match.captured(4).toInt();
    while (mantissa.size() > 1 && mantissa.startsWith(QLatin1Char('0'))) {
        mantissa.remove(0, 1);
    }
    while (scale > 0 && mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0'))) {
        mantissa.chop(1);
        --scale;
    }
    if (mantissa == QLatin1String("0")) {
        return Fault::None;
    }
    if (match.captured(1) == QLatin1String("-")) {
        return Fault::Negative;
    }
    if (scale > 2) {
        return Fault::TooManyDecimals;
    }
    const qsizetype centDigits = mantissa.size() + (2 - scale);
    if (centDigits > digits || centDigits > 18) {
        return Fault::TooLarge;
    }
    cents = mantissa.toLongLong();
    for (int i = scale; i < 2; ++i) {
        cents *= 10;
    }
    return Fault::None;
}

QString Check1099Amount::describe(Fault fault, int digits)
{
    switch (fault) {
    case Fault::None:
        break;
    case Fault::NotNumber:
        return QStringLiteral("is not a number");
    case Fault::Negative:
        return QStringLiteral("is negative");
    case Fault::TooManyDecimals:
        return QStringLiteral("has more than two decimals");
    case Fault::TooLarge:
        return QStringLiteral("does not fit its field of %1 digits").arg(digits);
    }
    return {};
}
