#pragma once

#include <QObject>
#include <QString>

class TextField;

// Makes a TextField an amount box: digits, one decimal point with at most two decimals and grouping commas may be
// typed; a finished amount is shown grouped with two decimals ("1234.5" reads "1,234.50"). The binding removes the
// commas on save, so the real column receives the bare number. Text that is not a plain amount (an imported "-5" or
// "1.0e+15") is shown as it came and saved back unchanged.
class AmountField : public QObject
{
    Q_OBJECT
public:
    // The typing rule: a prefix of this is accepted while typing.
    static constexpr const char* Pattern = "^[0-9,]*(\\.[0-9]{0,2})?$";

    // Gives the field the amount rule and the typing limit; the behaviour lives as long as the field. wholeDigits > 0
    // also limits the digits before the point (commas not counted), as the filing record's amount width requires.
    static AmountField* attach(TextField* field, int maxLength, int wholeDigits = 0);
    // The typing rule with at most wholeDigits digits before the point; 0 gives Pattern.
    static QString patternFor(int wholeDigits);

    // The grouped form of a plain amount ("1234.5" -> "1,234.50", ".5" -> "0.50", "." -> ""); any other text as is.
    // Works on the decimal text, so no binary rounding can change a cent.
    static QString display(const QString& text);

private:
    explicit AmountField(TextField* field);
    void format();

    TextField* m_field;
    bool m_formatting = false;
};
