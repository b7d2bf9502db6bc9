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
    // Where a link on the page at `page` leads: resolved against that page, and empty unless it stays on https.
    static QUrl linkTarget(const QUrl& page, const QUrl& link);

    QTextBrowser* hvHelp = nullptr;
    void Event_Opening();

private:
    explicit frmHelp(QWidget* parent = nullptr);
    void showNote(const QString& note);
    void loaded(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
    // The address of the page on show, against which its relative links resolve.
    QUrl m_page;
};
