#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class PushButton;

// The About box: product name and picture, the build number, the maker's details and logo. The program hands down
// its short version, so that this layer needs nothing above it.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(const QString& version, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblBuild = nullptr;
    QLabel* Label5 = nullptr;
    PushButton* btnOk = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* Canvas2 = nullptr;

    void Event_Opening();
    void btnOk_Pressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_version;
};
