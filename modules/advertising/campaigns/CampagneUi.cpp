/*
 * Draws the small pictures of the campaign windows at run time and does their short database
 * reads, so no image file is loaded. The strips start from one filled pixmap, cut into 16-pixel
 * cells, and each helper paints the cell whose left edge it is given. The tree's node pictures are
 * single pixmaps, while its state pictures are cut out of the strip of completion states. The
 * combo functions agree on one convention: the item's data is the row's key, and -1 marks the
 * entry that stands for no row.
 */
#include "advertising/campaigns/CampagneUi.h"

#include "controls/CExtComboBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"

#include <QPainter>

namespace CampagneUi {

namespace {

// Background of the strips: whatever Disco and Pagina leave unpainted keeps this colour.
const QColor kTrasparente(0, 128, 128);

// Cells lie side by side, so cell n starts at x = 16 * n: a strip of 2 is 32 by 16 and its second
// cell starts at 16.
QPixmap Striscia(int count) {
    QPixmap strip(16 * count, 16);
    strip.fill(kTrasparente);
    return strip;
}

// Coordinates are relative to x and stay inside the 16-pixel cell, so one cell never paints over
// its neighbour.
void Disco(QPainter& p, int x, const QColor& colour, bool tick) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(x + 1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2));
    if (tick) {
        p.drawLine(QPointF(x + 4, 8), QPointF(x + 7, 11));
        p.drawLine(QPointF(x + 7, 11), QPointF(x + 12, 5));
    } else {
        p.drawLine(QPointF(x + 5, 5), QPointF(x + 11, 11));
        p.drawLine(QPointF(x + 11, 5), QPointF(x + 5, 11));
    }
}

void Pagina(QPainter& p, int x, bool segnata) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 3.5, 1.5, 9, 13));
    if (segnata) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(QPointF(x + 5, 8), QPointF(x + 7, 11));
        p.drawLine(QPointF(x + 7, 11), QPointF(x + 11, 4));
    } else {
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(QPointF(x + 2, 2), QPointF(x + 14, 14));
    }
}

// Unlike the strips, these start transparent, so the corners outside the rounded square show what
// lies behind. An empty text leaves a plain square.
QPixmap Simbolo(const QColor& colour, const QString& text) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

void CaricaCollaboratori(CDatabase* database, CExtComboBox* combo, const QString& primo) {
    combo->ResetContent();
    // Added before the query runs, so the combo still offers this entry when the read throws.
    combo->SetItemData(combo->AddString(primo), DWORD(-1));
    CSqlStatement q(database, QStringLiteral("SELECT ID, COGNOME, NOME FROM COLLABORATORE ORDER BY COGNOME, NOME"));
    q.Open();
    while (q.Next()) {
        const int item = combo->AddString(q.Value(1).toString() + u' ' + q.Value(2).toString());
        combo->SetItemData(item, DWORD(q.Value(0).toLongLong()));
    }
}

void SelezionaDato(CExtComboBox* combo, long id) {
    for (int i = 0; i < combo->GetCount(); ++i) {
        // Item data is an unsigned 32-bit word: -1 is stored as 4294967295, and where long has 64
        // bits it equals -1 again only after the cast through qint32.
        if (long(static_cast<qint32>(combo->GetItemData(i))) == id) {
            combo->SetCurSel(i);
            return;
        }
    }
    // An unknown key falls back to the first entry, and an empty combo to no selection.
    combo->SetCurSel(combo->GetCount() > 0 ? 0 : -1);
}

QString RecapitoCollaboratore(CDatabase* database, long id) {
    return CSqlStatement::Scalar(database, QStringLiteral("SELECT RECAPITO1 FROM COLLABORATORE WHERE ID = ?"),
                                 {qlonglong(id)})
        .toString();
}

QString DescrizioneVia(CDatabase* database, long id) {
    return CSqlStatement::Scalar(database, QStringLiteral("SELECT DESCRIZIONE FROM VIA WHERE ID = ?"), {qlonglong(id)})
        .toString();
}

QPixmap StrisciaCompletata() {
    QPixmap strip = Striscia(2);
    QPainter p(&strip);
    Disco(p, 0, QColor(200, 30, 30), false);
    Disco(p, 16, QColor(30, 150, 30), true);
    return strip;
}

QPixmap StrisciaUso() {
    QPixmap strip = Striscia(2);
    QPainter p(&strip);
    Pagina(p, 0, false);
    Pagina(p, 16, true);
    return strip;
}

QList<QPixmap> ImmaginiAlbero() {
    // itinerary, zone folder, open folder, departure, zone, -, squad leader, contact, -,
    // street, note, zone street
    const struct {
        QColor colour;
        const char* text;
    } nodi[] = {
        {QColor(40, 90, 160), "I"},  {QColor(200, 160, 40), "Z"},  {QColor(220, 180, 60), "Z"},
        {QColor(120, 80, 160), "P"}, {QColor(40, 140, 90), "z"},   {QColor(128, 128, 128), ""},
        {QColor(160, 60, 60), "C"},  {QColor(160, 100, 60), "R"},  {QColor(128, 128, 128), ""},
        {QColor(60, 120, 140), "V"}, {QColor(110, 110, 110), "N"}, {QColor(60, 140, 160), "v"},
    };
    QList<QPixmap> out;
    // The position in the table is the picture's index: the two grey entries without a letter hold
    // places 5 and 8, so that the street stays at 9.
    for (const auto& n : nodi)
        out << Simbolo(n.colour, QString::fromLatin1(n.text));
    return out;
}

QList<QPixmap> StatiAlbero() {
    QList<QPixmap> out;
    // A null pixmap takes index 0, which shifts the two discs to states 1 and 2.
    out << QPixmap();
    QPixmap uso = StrisciaCompletata();
    out << uso.copy(0, 0, 16, 16) << uso.copy(16, 0, 16, 16);
    return out;
}

} // namespace CampagneUi
