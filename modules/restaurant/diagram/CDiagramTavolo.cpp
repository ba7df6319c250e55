/*
 * Paints a table as a rounded box with two centred lines, and makes one from its text form.
 * Laid-out lines are kept at two levels: each table holds its own two in m_testo, refilled when
 * the text, size or font differs, and takes them from a hash shared by all tables. A repaint with
 * nothing changed lays out no text.
 */
#include "restaurant/diagram/CDiagramTavolo.h"

#include <QHash>
#include <QPainter>
#include <memory>

namespace {

// The laid-out lines shared by every table of the plan (numbers and covers repeat from one load
// of a room to the next), for one font; painting happens on the GUI thread only.
QStaticText RigaPosata(const QString& riga, const QPainter& painter) {
    static QHash<QString, QStaticText> righe;
    static QFont font;
    // The whole store is dropped when the painter's font differs, since a layout fits one font
    // only, and once it has passed 4096 lines, so that it cannot grow without end.
    if (font != painter.font() || righe.size() > 4096) {
        righe.clear();
        font = painter.font();
    }
    auto it = righe.find(riga);
    if (it == righe.end()) {
        QStaticText posata(riga);
        posata.setTextFormat(Qt::PlainText);
        posata.prepare(painter.transform(), painter.font());
        it = righe.insert(riga, posata);
    }
    return *it;
}

} // namespace

CDiagramEntity* CDiagramTavolo::CreateFromString(const QString& text) {
    auto tavolo = std::make_unique<CDiagramTavolo>();
    return FromString(text, GetTypeString(), *tavolo) ? tavolo.release() : nullptr;
}

void CDiagramTavolo::Draw(QPainter& painter) const {
    const QRectF box(GetLeft(), GetTop(), GetRight() - GetLeft(), GetBottom() - GetTop());
    // Any negative value gives the light grey. Otherwise the low byte comes first: 0x00C8FF is red
    // 255, green 200, blue 0.
    const QColor colore = m_lColore < 0 ? QColor(211, 211, 211)
                                        : QColor(int(m_lColore & 0xFF), int((m_lColore >> 8) & 0xFF),
                                                 int((m_lColore >> 16) & 0xFF));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colore);
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(Qt::black);
    const QString testo =
        QStringLiteral("%1\n%2").arg(m_lTavolo).arg(QStringLiteral("Coperti: %1").arg(m_lCoperti));
    if (m_testo.testo != testo || m_testo.dimensione != box.size() || m_testo.font != painter.font()) {
        m_testo.testo = testo;
        m_testo.dimensione = box.size();
        m_testo.font = painter.font();
        const QStringList righe = testo.split(QLatin1Char('\n'));
        m_testo.altezza = 0;
        for (int i = 0; i < 2; ++i) {
            m_testo.righe[i] = RigaPosata(righe.value(i), painter);
            m_testo.altezza += m_testo.righe[i].size().height();
        }
    }
    // The lines centred in the box, as drawText with Qt::AlignCenter places them.
    double y = box.top() + (box.height() - m_testo.altezza) / 2;
    // In a box 60 high, two lines of 16 start 14 below its top: (60 - 32) / 2.
    for (const QStaticText& riga : m_testo.righe) {
        painter.drawStaticText(QPointF(box.left() + (box.width() - riga.size().width()) / 2, y), riga);
        y += riga.size().height();
    }
    painter.restore();
}
