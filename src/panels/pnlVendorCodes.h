#pragma once

#include <QString>
#include <QStringList>

// The payee's two stored codes and the popup texts they stand for. The popups show names; the Vendor row keeps the
// codes the 1099 file writes (type of TIN and the combined federal/state code of the B record).
namespace pnlVendorCodes
{
// Rows of i_TINType in popup order.
QStringList tinTypeRows();
// The code a chosen TIN-type row writes ("1", "2" or empty); ok=false for a text outside the table.
QString tinTypeCode(const QString& rowText, bool* ok = nullptr);
// The row a stored TIN-type code selects ("1" EIN, "2" SSN, empty N/A); empty for any other code.
QString tinTypeRow(const QString& code);

// The 33 states of the combined federal/state program in popup order.
QStringList fedStateRows();
// The two-digit code of a state row; ok=false for a text outside the table.
QString fedStateCode(const QString& rowText, bool* ok = nullptr);
// The state a stored code selects; empty for a code outside the table.
QString fedStateRow(const QString& code);
} // namespace pnlVendorCodes
