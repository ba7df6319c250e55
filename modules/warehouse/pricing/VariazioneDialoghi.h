#pragma once
// What the cost and price variation dialogs share: the arrow images, the net value of a
// price with its discounts, the texts of the amounts and the filling of an operations combo.
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <utility>
#include <vector>

namespace variazione_dialoghi {

using Operazioni = std::vector<std::pair<long, QString>>;

// A 32 x 16 strip of two arrows: image 0 the first, image 1 the second; `primoSu` says
// whether the first points up (the second points the other way).
inline QPixmap StrisciaFrecce(bool primoSu) {
    QPixmap strip(32, 16);
    strip.fill(QColor(0, 128, 128)); // the list's transparent colour
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto freccia = [&](int x, bool su, const QColor& colore) {
        painter.setBrush(colore);
        const QPolygon punta = su ? QPolygon({QPoint(x + 8, 1), QPoint(x + 15, 9), QPoint(x + 1, 9)})
                                  : QPolygon({QPoint(x + 8, 15), QPoint(x + 15, 7), QPoint(x + 1, 7)});
        painter.drawPolygon(punta);
        painter.drawRect(su ? QRect(x + 5, 9, 6, 6) : QRect(x + 5, 1, 6, 6));
    };
    freccia(0, primoSu, QColor(220, 0, 0));
    freccia(16, !primoSu, QColor(0, 160, 0));
    return strip;
}

// The price with its four discounts applied in order, rounded to the price precision.
inline Decimal ValoreNetto(const Decimal& prezzo, const Decimal* sconti, int precisione) {
    static const Decimal cento(100);
    Decimal netto = prezzo;
    for (int k = 0; k < 4; ++k)
        netto = netto * (cento - sconti[k]) / cento;
    netto.Round3(precisione);
    return netto;
}

inline QString Testo(const Decimal& valore, int precisione) {
    return valore.ToRoundedString(precisione, LOCALE_INVARIANT, false);
}

inline void RiempiOperazioni(QComboBox& combo, const Operazioni& operazioni) {
    combo.clear();
    for (const auto& [codice, testo] : operazioni)
        combo.addItem(testo, qlonglong(codice));
}

inline QString TestoOperazione(const Operazioni& operazioni, long codice) {
    for (const auto& [c, testo] : operazioni)
        if (c == codice)
            return testo;
    return QString();
}

inline const QString kNessunArticolo =
    QStringLiteral("ATTENZIONE!!\n\nSelezionare prima l'articolo che si desidera modificare dalla lista");

} // namespace variazione_dialoghi
