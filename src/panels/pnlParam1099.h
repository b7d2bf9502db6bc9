#pragma once

#include "data/BoundPanel.h"

#include <QString>

class QCheckBox;
class QLabel;
class QTreeWidget;
class PopupMenu;
class TextField;
class pnlVendor;

// The 1099 transmitter and return parameters: the one row of Params1099. The return-type popup decides which form
// the payee panel is arranged for; its choice is stored only as the code in the hidden ReturnType.
class pnlParam1099 : public BoundPanel
{
    Q_OBJECT
public:
    explicit pnlParam1099(QWidget* parent = nullptr);
    ~pnlParam1099() override;

    static const QString LoadQuery;

    // Return-type popup text <-> stored code ("1099-DIV" "1", "1099-INT" "6", "1099-MISC" "A", "1099-NEC" "NE").
    // Empty for a text or code outside the table.
    static QString ReturnTypeCode(const QString& returnType);
    static QString ReturnTypeText(const QString& code);

    // Start-up and the reload after a database switch: loads the Params1099 row with App().param1099Loading set
    // (reset however it ends), then restores the stored return type (RestoreReturnType). Returns false when the load
    // failed.
    bool LoadParams1099();
    // Selects the n_ReturnType row of the stored code in ReturnType. With a code: g1099Type := the code, the payee
    // panel and list enabled, and the payee panel arranged for the selected row's text (none for an unknown code).
    // Without one: the payee panel and list disabled, g1099Type and the popup left as they are. Returns whether a
    // code was stored. Callers hold param1099Loading so the popup's handler ignores the selection.
    bool RestoreReturnType();
    // Opening: the return type starts with no selection.
    void Event_Opening();

    void n_ReturnType_SelectionChanged();
    // Follows the box's value, however it changes: the payee panel's Fed/State popup and caption are usable only
    // while combined federal/state filing is ticked.
    void s_FedState_ValueChanged(bool checked);
    // The user's click only: unticking clears every payee's combined federal/state code.
    void s_FedState_Clicked(bool checked);

    // The payee panel and list this panel steers; without them, those of the main window.
    void setPeers(pnlVendor* vendor, QTreeWidget* vendorList);

    TextField* PayYr() const;
    QCheckBox* p_PriorYr() const;
    TextField* TransTIN() const;
    TextField* TransCtrlCd() const;
    TextField* ContactName() const;
    TextField* ContactPhone() const;
    TextField* ContactEmail() const;
    QCheckBox* s_FedState() const;
    QCheckBox* s_LastFilingInd() const;
    PopupMenu* n_ReturnType() const;
    QCheckBox* s_ForeignInd() const;
    QCheckBox* s_TransAgentInd() const;
    // Label1 .. Label7 by number.
    QLabel* Label(int number) const;
    TextField* ReturnType() const;
    QCheckBox* t_TestInd() const;
    TextField* Id() const;

private:
    pnlVendor* peerVendor() const;
    QTreeWidget* peerVendorList() const;

    pnlVendor* m_vendor = nullptr;
    QTreeWidget* m_vendorList = nullptr;
};
