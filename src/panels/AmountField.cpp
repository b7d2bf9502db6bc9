#include "panels/AmountField.h"

#include "panels/TextField.h"

#include <QRegularExpression>

AmountField* AmountField::attach(TextField* field, int maxLength, int wholeDigits)
{
    field->setTypingLimit(maxLength);
    field->setTypingPattern(patternFor(wholeDigits));
    return new AmountField(field);
}

AmountField::AmountField(TextField* field)
    : QObject(field)
    , m_field(field)
{
    connect(field, &QLineEdit::editingFinished, this, &AmountField::format);
    // Text set from code (a load) clears the undo history; typed text leaves an undo step. Only the former is shown
    // grouped at once: regrouping while the user types would move the cursor under their fingers.
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (!m_field->isUndoAvailable()) {
            format();
        }
    });
}

QString AmountField::patternFor(int wholeDigits)
{
    if (wholeDigits <= 0) {
        return QString::fromLatin1(Pattern);
    }
    return QStringLiteral("^(?:,*[0-9]){0,%1},*(?:\\.[0-9]{0,2})?$").arg(wholeDigits);
}

void AmountField::format()
{
    if (m_formatting) {
        return;
    }
    const QString shown = display(m_field->text());
    if (shown == m_field->text()) {
        return;
    }
    m_formatting = true;
    m_field->setText(shown);
    m_formatting = false;
}

QString AmountField::display(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^([0-9]*)(?:\\.([0-9]{0,2}))?$"));
    QString bare = text;
    bare.remove(QLatin1Char(','));
    const QRegularExpressionMatch m = plain.match(bare);
    if (!m.hasMatch()) {
        return text;
    }
    QString whole = m.captured(1);
    QString cents = m.captured(2);
    if (whole.isEmpty() && cents.isEmpty()) {
        // Nothing but a point (or nothing at all) was typed: no amount.
        return QString();
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    for (int i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, QLatin1Char(','));
    }
    return whole + QLatin1Char('.') + cents.leftJustified(2, QLatin1Char('0'));
}
