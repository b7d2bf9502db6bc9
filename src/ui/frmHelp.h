#pragma once

#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

// The help window: a modeless viewer of the help pages on the maker's web site. One at a time; it never keeps the
// program running after the main window has closed.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    // The open help window, or a new one.
    static frmHelp* instance();
    ~frmHelp() override;

    // https://<host>/VellumcordLiteHelp/en-US.lproj/index.html?Page4.html, built from its parts. An empty URL when
    // the host is not a plain host name (no scheme, port, path or user).
    static QUrl helpAddress(const QString& host);

    QTextBrowser* hvHelp = nullptr;
    void Event_Opening();

private:
    explicit frmHelp(QWidget* parent = nullptr);
    void showNote(const QString& note);
    void loaded(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
};
