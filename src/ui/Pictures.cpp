/*
 * Loads named icons from the compiled-in resources, registering that resource on first need and
 * caching each icon found under its name. An icon gathers whichever of its three scale files exist
 * under :/pictures/, so a picture without its larger sizes still loads. The named accessors each
 * ask for one fixed name.
 */
#include "ui/Pictures.h"

#include <QFile>
#include <QHash>

// The pictures are compiled into a static library: their resource must be registered by hand, outside any
// namespace.
static void initPicturesResource()
{
    Q_INIT_RESOURCE(pictures);
}

static void initResources()
{
    // A function-local static is initialized once, also across threads, so the resource is
    // registered a single time.
    static const bool done = [] {
        initPicturesResource();
        return true;
    }();
    Q_UNUSED(done);
}

QIcon Pictures::picture(const QString& name)
{
    static QHash<QString, QIcon> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd()) {
        return *found;
    }
    // Registration waits for the first cache miss, because a hit means an earlier call already did
    // it.
    initResources();
    QIcon icon;
    for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral("@2x.png"), QStringLiteral("@3x.png")}) {
        const QString path = QStringLiteral(":/pictures/") + name + suffix;
        if (QFile::exists(path)) {
            icon.addFile(path);
        }
    }
    if (!icon.isNull()) {
        cache.insert(name, icon);
    }
    return icon;
}

QIcon Pictures::file1099()
{
    return picture(QStringLiteral("file1099"));
}
QIcon Pictures::fileW2()
{
    return picture(QStringLiteral("fileW2"));
}
QIcon Pictures::import1099()
{
    return picture(QStringLiteral("import1099"));
}
QIcon Pictures::importEmp()
{
    return picture(QStringLiteral("importEmp"));
}
QIcon Pictures::newCompany()
{
    return picture(QStringLiteral("newCompany"));
}
QIcon Pictures::saveBackup()
{
    return picture(QStringLiteral("saveBackup"));
}
QIcon Pictures::CorvaneLogo()
{
    return picture(QStringLiteral("CorvaneLogo"));
}
QIcon Pictures::Vellumcord()
{
    return picture(QStringLiteral("Vellumcord"));
}
