#pragma once
// What the cost and price variation dialogs share: the arrow images, the net value of a
// price with its discounts, the texts of the amounts, the filling of an operations combo, the
// layout of their controls and the reading of the precisions they show the amounts with.
// Included only by those two dialogs' sources.
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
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

inline QPushButton* Pulsante(QWidget* parent, const QString& caption, int id) {
    auto* button = new QPushButton(caption, parent);
    CDialogItem::SetID(button, id);
    button->setAutoDefault(false);
    return button;
}

// The ids of one dialog's controls.
struct IdControlli {
    int legenda;
    int modifica;
    int imposta;
    int operazioni;
    int lista;
};

// Lays out the dialog: the legend, the commands (the article's card on the left, the
// operation set on many lines at once on the right), the list and OK/Cancel. The list is
// editable, in edit mode and navigable; rows are neither added nor deleted.
template <class Dialogo> void CostruisciControlli(Dialogo& dlg, const IdControlli& id) {
    auto* layout = new QVBoxLayout(&dlg);
    dlg.m_lblLegenda = new QLabel(&dlg);
    dlg.m_lblLegenda->setWordWrap(true);
    CDialogItem::SetID(dlg.m_lblLegenda, id.legenda);
    layout->addWidget(dlg.m_lblLegenda);

    auto* comandi = new QHBoxLayout;
    dlg.m_btnModifica = Pulsante(&dlg, QStringLiteral("Modifica articolo"), id.modifica);
    dlg.m_btnImposta = Pulsante(&dlg, QStringLiteral("Imposta operazione per tutti"), id.imposta);
    dlg.m_comboOperazioni = new QComboBox(&dlg);
    CDialogItem::SetID(dlg.m_comboOperazioni, id.operazioni);
    comandi->addWidget(dlg.m_btnModifica);
    comandi->addStretch();
    comandi->addWidget(dlg.m_btnImposta);
    comandi->addWidget(dlg.m_comboOperazioni);
    layout->addLayout(comandi);

    dlg.m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, &dlg);
    CDialogItem::SetID(dlg.m_List, id.lista);
    dlg.m_List->SetOwner(&dlg);
    layout->addWidget(dlg.m_List, 1);
    ButtonRows::AddOkCancel(&dlg, layout);

    QObject::connect(dlg.m_btnImposta, &QPushButton::clicked, &dlg,
                     [&dlg] { dlg.OnBnClickedImpostaTutti(); });
    QObject::connect(dlg.m_btnModifica, &QPushButton::clicked, &dlg,
                     [&dlg] { dlg.OnBnClickedModificaArticolo(); });
}

// The price and discount precisions and the number of discounts shown; a failure is shown and
// leaves them as they were.
inline void LeggiPrecisioni(QWidget* dialogo, CDatabase* database, int& prezzi, int& sconti,
                            int& numeroSconti) {
    try {
        const QHash<QString, QString> settings = CConfigReader::GetParams(
            database, {QStringLiteral("precisione/prezzi"), QStringLiteral("precisione/sconti"),
                       QStringLiteral("default/sconti/numero")});
        prezzi = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/prezzi")));
        sconti = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/sconti")));
        numeroSconti = CConfigReader::ToInt(settings.value(QStringLiteral("default/sconti/numero")));
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(dialogo, e);
    }
}

// Hides, for good, the discount columns past the number of discounts in use, in both groups.
inline void NascondiScontiNonUsati(CDorvoListEditableCtrl& list, int numeroSconti, int primoSconto,
                                   int primoScontoVoce) {
    for (int k = qMax(numeroSconti, 0); k < 4; ++k) {
        for (int first : {primoSconto, primoScontoVoce}) {
            list.SetColumnVisible(first + k, FALSE);
            list.SetColumnRemovable(first + k, FALSE);
        }
    }
}

// Shows the menu of "Imposta operazione per tutti" under its button and runs the command chosen.
template <class Dialogo> void ApriMenuImposta(Dialogo& dlg) {
    std::unique_ptr<QMenu> menu(dlg.CreateMenuImposta(&dlg));
    dlg.m_btnImposta->setDown(true);
    QAction* chosen = menu->exec(dlg.m_btnImposta->mapToGlobal(QPoint(0, dlg.m_btnImposta->height())));
    dlg.m_btnImposta->setDown(false);
    if (chosen)
        dlg.EseguiImposta(chosen->data().toInt());
}

} // namespace variazione_dialoghi
