/*
 * Keeps the set index fixed from creation; only the constructor sets it.
 */
#include "panels/SetLabel.h"

SetLabel::SetLabel(qint64 index, QWidget* parent)
    : QLabel(parent)
    , m_index(index)
{
}
