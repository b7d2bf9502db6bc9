#include "panels/TextField.h"

#include <QRegularExpressionValidator>
#include <QValidator>

// Installed on every TextField. QLineEdit clears its undo history whenever text is set from code, so a validation
// with no undo step available judges text that did not come from typing: that text is always accepted whole.
class TypingValidator : public QValidator
{
public:
    explicit TypingValidator(TextField* field)
        : QValidator(field)
        , m_field(field)
    {
    }

    State validate(QString& input, int&) const override
    {
        if (!m_field->isUndoAvailable()) {
            return Acceptable;
        }
        return m_field->acceptsEdit(input) ? Acceptable : Invalid;
    }

private:
    TextField* m_field;
};

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new TypingValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
}

TextField::~TextField() = default;

void TextField::setTypingLimit(int maxLength)
{
    m_limit = maxLength < 0 ? 0 : maxLength;
}

void TextField::setTypingPattern(const QString& pattern)
{
    if (pattern.isEmpty()) {
        m_pattern.reset();
        return;
    }
    m_pattern = std::make_unique<QRegularExpressionValidator>(QRegularExpression(pattern));
}

void TextField::setCarrier(bool carrier)
{
    m_carrier = carrier;
    setReadOnly(carrier);
    setFocusPolicy(carrier ? Qt::NoFocus : Qt::StrongFocus);
    if (carrier) {
        hide();
    }
}

bool TextField::acceptsEdit(const QString& text) const
{
    // Shortening an over-long stored value stays possible; only growth past the limit is refused.
    if (m_limit > 0 && text.size() > m_limit && text.size() > m_accepted.size()) {
        return false;
    }
    if (m_pattern) {
        QString copy = text;
        int pos = 0;
        // A text that already broke the rule (loaded that way) may still be edited back into shape.
        QString before = m_accepted;
        int beforePos = 0;
        if (m_pattern->validate(copy, pos) == QValidator::Invalid
            && m_pattern->validate(before, beforePos) != QValidator::Invalid) {
            return false;
        }
    }
    return true;
}
