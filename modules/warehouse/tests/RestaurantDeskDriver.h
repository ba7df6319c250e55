#pragma once
// The restaurant counter screen driven as a cashier drives it, for the tests of the modules whose
// work ends there (the restaurant's tickets): this machine as the workstation "Cassa 1" with the
// simulated fiscal printer (the null driver, "dummy") selling with the counter causal of a new
// database (46, "VENDITA AL BANCO"); the screen, whose closing dialog is confirmed with nothing
// paid; a table's bill chosen from the "TAVOLI" menu; its rows and total read; the bill closed.
#include "framework/application/CStationKey.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgRipartizioneConto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace restaurant_desk_driver {

// This machine as the workstation "Cassa 1" while it lives: its identity in a file of `folder`,
// the null fiscal printer, the counter causal 46 as the default one.
class Postazione {
public:
    Postazione(CDatabase& db, const QString& folder) {
        const QString file = folder + QStringLiteral("/machine-id");
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("restaurant-desk-machine\n");
        f.close();
        CStationKey::SetMachineIdFileForTesting(file);
        db.ExecuteSQL("INSERT INTO POSTAZIONE (ID, PRODOTTO, ID_STAMPANTE_FISCALE, PORTA) "
                      "VALUES ('Cassa 1', ?, 'dummy', 3)",
                      {CStationKey::Get()});
        for (const auto& [chiave, valore] : {std::pair{"default/banco/causale_predefinita", "46"},
                                             std::pair{"default/banco/precisione/prezzi", "2"}})
            db.ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                          {QString::fromLatin1(chiave), QString::fromLatin1(valore)});
    }
    ~Postazione() { CStationKey::SetMachineIdFileForTesting(QString()); }
    Postazione(const Postazione&) = delete;
    Postazione& operator=(const Postazione&) = delete;
};

// The screen, its closing dialog confirmed with nothing paid (the question answered Yes).
class CDeskRistorazione : public CChildDeskRistorazione {
public:
    CDeskRistorazione(QWidget* parent, CDatabase* db, CMessageBoxResponder& risposte)
        : CChildDeskRistorazione(parent, db), m_risposte(risposte) {}
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        m_risposte.Answer(IDYES);
        const bool ok = d.OnEventOK();
        d.hide();
        return ok ? IDOK : IDCANCEL;
    }

private:
    CMessageBoxResponder& m_risposte;
};

// A new screen in `host`, shown and ready.
inline std::unique_ptr<CDeskRistorazione> apri(QWidget& host, CDatabase& db, CMessageBoxResponder& risposte) {
    auto d = std::make_unique<CDeskRistorazione>(nullptr, &db, risposte);
    d->SetOperation(eOperationInsert);
    d->Create(CChildDeskRistorazione::IDD, &host);
    host.resize(1200, 800);
    d->resize(1200, 800);
    host.show();
    d->show();
    QApplication::processEvents();
    d->ClearControls();
    return d;
}

// "TAVOLI" pressed and, in the menu that opens, the room's table chosen; false when the menu
// had no such table (then it is closed).
inline bool contoTavolo(CChildDeskRistorazione& desk, const QString& sala, long tavolo) {
    bool scelto = false;
    const QString voce = QStringLiteral("Tavolo n° %1 ").arg(tavolo);
    // The menu is met once it is really open (inside the button's handler), then answered.
    QTimer attesa;
    attesa.setInterval(5);
    QObject::connect(&attesa, &QTimer::timeout, &attesa, [&attesa, &scelto, &sala, &voce] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        attesa.stop();
        for (QAction* s : menu->actions())
            if (s->menu() && s->text() == sala)
                for (QAction* t : s->menu()->actions())
                    if (!scelto && t->text().startsWith(voce)) {
                        scelto = true;
                        t->trigger();
                    }
        menu->close();
    });
    attesa.start();
    desk.GetBtnTavoli()->click();
    QApplication::processEvents();
    return scelto;
}

// The bill's rows as "article|description|quantity|price with VAT|line total", top to bottom
// (the numbers without trailing zeros).
inline QStringList righe(CChildDeskRistorazione& desk) {
    using R = CChildDeskRistorazione;
    const auto numero = [](const QString& testo) { return QString::number(testo.toDouble()); };
    QStringList out;
    CDorvoListEditableCtrl& l = desk.GetLista();
    for (int r = 0; r < l.GetItemCount(); ++r)
        out << QStringList{l.GetItemText(r, R::cArticolo).trimmed(), l.GetItemText(r, R::cDescrizione),
                           numero(l.GetItemText(r, R::cQuantita)), numero(l.GetItemText(r, R::cPrezzoIvato)),
                           numero(l.GetItemText(r, R::cTotale))}
                   .join(u'|');
    return out;
}

// The bill closed as the cashier closes it; the key of the receipt stored, -1 when the sale did
// not close.
inline long chiudi(CChildDeskRistorazione& desk) {
    desk.OnDeskChiudi();
    QApplication::processEvents();
    return desk.GetStato() == CChildDesk::eStatusChiuso ? desk.GetUltimoDocumentoChiuso() : -1;
}

} // namespace restaurant_desk_driver
