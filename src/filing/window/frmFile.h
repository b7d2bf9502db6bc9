#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class BoundPanel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class PushButton;

// The filing window: the user chooses the output file (Browse), builds the W-2 or 1099 file of the form family in
// App().gType (Build) and reads the progress lines. The work is done by buildW2, build1099 and exportFile.
class frmFile : public QDialog
{
    Q_OBJECT
public:
    explicit frmFile(QWidget* parent = nullptr);
    ~frmFile() override;

    // The open filing window, or a new one (closing the window destroys it, so nothing of an opening carries over).
    static frmFile* instance();

    QLineEdit* txtFileName = nullptr;
    QLabel* Label1 = nullptr;
    PushButton* btnFind = nullptr;
    PushButton* btnBuild = nullptr;
    QLabel* lblMsg = nullptr;
    QPlainTextEdit* taMsg = nullptr;
    PushButton* btnClose = nullptr;

    // The file chosen with Browse; none until the user chooses one.
    std::optional<QString> outFile;

    void Event_Opening();
    void btnFind_Pressed();
    void btnBuild_Pressed();
    void btnClose_Pressed();

    // The parameter panels that Build checks; the main window's unless set (tests set their own).
    void setParameterPanels(BoundPanel* w2, BoundPanel* p1099);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void forget();
    void addMessage(const QString& line);
    BoundPanel* parameterPanel(bool w2) const;

    QPointer<BoundPanel> m_w2Panel;
    QPointer<BoundPanel> m_1099Panel;
    bool m_panelsSet = false;
};
