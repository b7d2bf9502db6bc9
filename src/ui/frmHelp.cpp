/*
 * Shows help pages fetched over https in a modeless window, with a guarded pointer keeping one
 * instance at a time. instance() builds the window and runs Event_Opening, which checks the
 * configured host through helpAddress and requests the start page. The network manager's finished
 * signal hands every reply to loaded, which records the reply's address as m_page and shows its
 * HTML. A clicked link is resolved against m_page by linkTarget: a jump within the same page only
 * scrolls, another https target is fetched the same way, and anything else is ignored.
 */
#include "ui/frmHelp.h"

#include "ui/Settings.h"
#include "ui/WindowPlacement.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{
// QPointer turns null when the window is deleted, and closing deletes it, so the next instance()
// builds a fresh one.
QPointer<frmHelp> theHelp;
}

frmHelp* frmHelp::instance()
{
    if (!theHelp) {
        theHelp = new frmHelp;
        // Runs only on creation, so asking for the open window again does not reload it.
        theHelp->Event_Opening();
    }
    return theHelp;
}

frmHelp::frmHelp(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Vellumcord Vovi Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(64, 64);
    resize(886, 756);
    WindowPlacement::centreOnScreen(this);
    hvHelp = new QTextBrowser(this);
    hvHelp->setObjectName(QStringLiteral("hvHelp"));
    // The browser never follows links itself; every click reaches the anchorClicked handler below.
    hvHelp->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hvHelp);
    m_network = new QNetworkAccessManager(this);
    connect(m_network, &QNetworkAccessManager::finished, this, &frmHelp::loaded);
    connect(hvHelp, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = linkTarget(m_page, link);
        if (target.isEmpty()) {
            return;
        }
        // A link within the page on show only scrolls; the page was set as text, so the viewer cannot do it.
        if (target.adjusted(QUrl::RemoveFragment) == m_page.adjusted(QUrl::RemoveFragment) && target.hasFragment()) {
            hvHelp->scrollToAnchor(target.fragment());
            return;
        }
        // The reply arrives later in loaded.
        m_network->get(QNetworkRequest(target));
    });
}

frmHelp::~frmHelp() = default;

QUrl frmHelp::helpAddress(const QString& host)
{
    // A host name only: letters, digits, hyphens and dots. Anything else could change what the address points at.
    static const QRegularExpression hostName(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
                       "[A-Za-z0-9])?)*$"));
    // Each dot-separated label is 1 to 63 characters with no leading or trailing hyphen.
    // "help.example.com" passes, while "help.example.com:443", "a/b" and an empty string fail.
    if (!hostName.match(host).hasMatch()) {
        return QUrl();
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/VellumcordLiteHelp/en-US.lproj/index.html"));
    url.setQuery(QStringLiteral("Page4.html"));
    return url.isValid() ? url : QUrl();
}

QUrl frmHelp::linkTarget(const QUrl& page, const QUrl& link)
{
    const QUrl target = page.resolved(link);
    // mailto, http and host-less targets all come back empty, and the click handler drops them.
    return target.scheme() == QLatin1String("https") && !target.host().isEmpty() ? target : QUrl();
}

void frmHelp::Event_Opening()
{
    const QUrl address = helpAddress(Settings::helpHost());
    if (address.isEmpty()) {
        showNote(tr("The help pages are not available: no valid help host is set."));
        return;
    }
    hvHelp->setSource(QUrl(), QTextDocument::HtmlResource);
    hvHelp->setPlainText(tr("Loading help..."));
    m_network->get(QNetworkRequest(address));
}

void frmHelp::loaded(QNetworkReply* reply)
{
    // Frees the reply once this slot returns, on both success and error; it stays readable until
    // then.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        showNote(tr("The help page could not be loaded: %1").arg(reply->errorString()));
        return;
    }
    // Set only on success, so after a failed load links still resolve against the last page shown.
    m_page = reply->url();
    hvHelp->setHtml(QString::fromUtf8(reply->readAll()));
}

void frmHelp::showNote(const QString& note)
{
    // Replaces whatever is shown; m_page stays as it was.
    hvHelp->setPlainText(note);
}
