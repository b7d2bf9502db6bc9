// Draws the program's eight pictures at 1x, 2x and 3x into the folder given as the first argument.
// The pictures are plain vector drawings, so every resolution is drawn from the same shapes and stays sharp:
//   vovi_draw_pictures resources/pictures
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace
{
// The four named colours are shared by the drawings; disk, building and the product mark add
// literal colours of their own.
const QColor Ink(0x1f, 0x3a, 0x5f);
const QColor Paper(0xfb, 0xfb, 0xf7);
const QColor Accent(0x2e, 0x8b, 0x57);
const QColor Warm(0xd9, 0x8c, 0x1f);

using Draw = std::function<void(QPainter&)>;

// A sheet with a folded corner and a form name, the base of the filing and import pictures.
void sheet(QPainter& p, const QString& label, const QColor& band)
{
    // The outline cuts the top right corner diagonally from (21, 2) to (27, 8), and the two lines
    // drawn after it mark the fold's crease.
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(21, 2);
    page.lineTo(27, 8);
    page.lineTo(27, 30);
    page.lineTo(5, 30);
    page.closeSubpath();
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawPath(page);
    p.drawLine(QPointF(21, 2), QPointF(21, 8));
    p.drawLine(QPointF(21, 8), QPointF(27, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // The band starts at x 5.6 and is 20.8 wide, ending at 26.4, so it sits just inside the
    // 1.2-wide outline, half of which falls inside each page edge at 5 and 27.
    p.drawRect(QRectF(5.6, 11, 20.8, 8));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(5.6, 11, 20.8, 8), Qt::AlignCenter, label);
    p.setPen(QPen(Ink, 0.8));
    for (qreal y : {22.5, 25.0, 27.5}) {
        p.drawLine(QPointF(8, y), QPointF(24, y));
    }
}

void arrowInto(QPainter& p)
{
    // Drawn after the sheet, the arrow lies over the page's left edge at x 5, with its head at (9,
    // 6) inside the page.
    p.setPen(QPen(Warm, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(0.5, 6), QPointF(9, 6));
    p.drawLine(QPointF(6, 3), QPointF(9, 6));
    p.drawLine(QPointF(6, 9), QPointF(9, 6));
}

void fileForm(QPainter& p, const QString& label)
{
    sheet(p, label, Ink);
    // The check mark runs from (19, 27) down to (22, 30) and up to (29, 22), past the page's right
    // edge at x 27, on top of the sheet.
    p.setPen(QPen(Accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(19, 27), QPointF(22, 30));
    p.drawLine(QPointF(22, 30), QPointF(29, 22));
}

void importForm(QPainter& p, const QString& label)
{
    sheet(p, label, Accent);
    arrowInto(p);
}

void disk(QPainter& p)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0x4a, 0x6f, 0x9c));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 2.5, 2.5);
    p.setBrush(Paper);
    p.drawRect(QRectF(8, 3.6, 16, 9));
    p.setBrush(Ink);
    p.drawRect(QRectF(18, 5, 3.5, 6));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(7, 17, 18, 11.4), 1, 1);
    p.setPen(QPen(Ink, 0.8));
    p.drawLine(QPointF(9, 21), QPointF(23, 21));
    p.drawLine(QPointF(9, 24), QPointF(23, 24));
}

void building(QPainter& p)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0xc9, 0xd6, 0xe3));
    p.drawRect(QRectF(3, 8, 16, 21));
    p.setBrush(Paper);
    // Four rows of two windows, at x 6 and 12.5 and y 11 to 24.5; the lowest ends at 27.1, inside
    // the body that ends at 29.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            p.drawRect(QRectF(6 + col * 6.5, 11 + row * 4.5, 3.5, 2.6));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    // The badge, radius 7 around (23.5, 22.5), covers the body's right edge at x 19; its white
    // cross reaches 4 units each way from the centre.
    p.drawEllipse(QPointF(23.5, 22.5), 7, 7);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23.5, 18.5), QPointF(23.5, 26.5));
    p.drawLine(QPointF(19.5, 22.5), QPointF(27.5, 22.5));
}

// The product mark: a ledger page with a ribbon, on a square of 128.
void productMark(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(30, 22, 68, 86), 6, 6);
    p.setPen(QPen(QColor(0x9a, 0xae, 0xc4), 2.4));
    // Five rules, at y 44, 56, 68, 80 and 92.
    for (int y = 44; y <= 92; y += 12) {
        p.drawLine(QPointF(40, y), QPointF(88, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Warm);
    // The ribbon hangs from the page's top at y 22 to y 52, notched up to (77, 45); drawn after
    // the rules, it covers them between x 70 and 84.
    QPainterPath ribbon;
    ribbon.moveTo(70, 22);
    ribbon.lineTo(84, 22);
    ribbon.lineTo(84, 52);
    ribbon.lineTo(77, 45);
    ribbon.lineTo(70, 52);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
}

// The maker's word mark, 200 by 70.
void makerLogo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    // A paper disc of radius 16 set 6 units right of the accent disc of radius 24 leaves a
    // crescent.
    p.drawEllipse(QPointF(35, 35), 24, 24);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(41, 35), 16, 16);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Ink);
    // The text box starts at x 66 and is 134 wide, so it ends at the design's right edge of 200.
    p.drawText(QRectF(66, 12, 134, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane"));
}

bool write(const QString& folder, const QString& name, QSize size, const Draw& draw, qreal designWidth)
{
    for (int scale = 1; scale <= 3; ++scale) {
        QImage image(size * scale, QImage::Format_ARGB32);
        // An ARGB32 image starts with undefined pixels, so it is cleared to transparent before
        // painting.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Every call here passes designWidth equal to the size's width, so the factor equals the
        // scale: a 32 by 32 icon at 2x is 64 by 64, drawn with factor 2 * 32 / 32 = 2.
        const qreal factor = scale * size.width() / designWidth;
        p.scale(factor, factor);
        draw(p);
        p.end();
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
        if (!image.save(QDir(folder).filePath(name + suffix))) {
            // The first failed save skips this picture's remaining scales.
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform lets it run without a display, while QGuiApplication is still needed
    // to draw text with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    const QSize icon(32, 32);
    bool ok = true;
    // &= keeps going after a failure so every picture is tried, and the exit code is 1 if any of
    // them failed.
    ok &= write(
        folder, "fileW2", icon, [](QPainter& p) { fileForm(p, QStringLiteral("W2")); }, 32);
    ok &= write(
        folder, "file1099", icon, [](QPainter& p) { fileForm(p, QStringLiteral("1099")); }, 32);
    ok &= write(
        folder, "importEmp", icon, [](QPainter& p) { importForm(p, QStringLiteral("W2")); }, 32);
    ok &= write(
        folder, "import1099", icon, [](QPainter& p) { importForm(p, QStringLiteral("1099")); }, 32);
    ok &= write(folder, "saveBackup", icon, disk, 32);
    ok &= write(folder, "newCompany", icon, building, 32);
    ok &= write(folder, "Vellumcord", QSize(128, 128), productMark, 128);
    ok &= write(folder, "CorvaneLogo", QSize(200, 70), makerLogo, 200);
    return ok ? 0 : 1;
}
