#pragma once
// The fixture of the site movements' windows: a company (the user's), two customers, two
// causals (one showing every quantity and the price, one none), a medium booked by fortnight
// and one by dates, three sites to plan; movements, lines and planned positions written by
// statement; the clock at 15 June 2026.
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "warehouse/tests/RefTableFixture.h"

#include "controls/CExtComboBox.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/CAziendeTreeCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

class SiteMovementFixture : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Affissioni')",
                 "INSERT INTO SOCIETA (ID, NOME) VALUES (2, 'Manifesti')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'ROSSI SPA', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'BIANCHI SRL', 1)",
                 "INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
                 "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
                 "VALUES (1, 'PRENOTAZIONE', 'pren.xml', 1, 1, 1, 1, 1)",
                 "INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
                 "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
                 "VALUES (2, 'RICHIESTA', 'ric.xml', 0, 0, 0, 0, 0)",
                 "INSERT INTO STATO_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, F_APERTA) VALUES (2, 'Chiuso', 0)",
                 "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6X3', 1)",
                 "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (5, 'PENSILINA', 0)",
                 "INSERT INTO IMPIANTO (ID, CIMASA) VALUES (1, 'A1')",
                 "INSERT INTO IMPIANTO (ID, CIMASA) VALUES (2, 'A2')",
                 "INSERT INTO IMPIANTO (ID, CIMASA) VALUES (3, 'A3')",
             })
            sql(s);
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
    }
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        RefTableFixture::TearDown();
    }

    // A movement of company 1 and causal 1 by statement.
    void movement(long id, long number, const char* when, long state = 1, long booking = 6, long invoiced = 8,
                  const char* commercial = "PIZZERIA DA GINO", long company = 1) {
        db().ExecuteSQL("INSERT INTO MOVIMENTO_IMPIANTO (ID, NUMERO, DATA, ID_SOGGETTO_PRENOTANTE, "
                        "ID_SOGGETTO_FATTURA, SOGGETTO_COMMERCIALE, ID_STATO_MOVIMENTO, ID_SOCIETA, "
                        "ID_CAUSALE_MOVIMENTO_IMPIANTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
                        {qlonglong(id), qlonglong(number), QDateTime::fromString(when, Qt::ISODate),
                         booking > 0 ? QVariant(qlonglong(booking)) : QVariant(QMetaType(QMetaType::LongLong)),
                         invoiced > 0 ? QVariant(qlonglong(invoiced)) : QVariant(QMetaType(QMetaType::LongLong)),
                         QString::fromUtf8(commercial),
                         state > 0 ? QVariant(qlonglong(state)) : QVariant(QMetaType(QMetaType::LongLong)),
                         qlonglong(company)});
    }
    // A line by fortnight (medium 4) or by dates (medium 5).
    void line(long id, long movementId, long medium, long quantity, long fulfilled, const char* price = "10.50",
              const char* note = "") {
        const bool fortnight = medium == 4;
        db().ExecuteSQL("INSERT INTO VOCE_MOVIMENTO_IMPIANTO (ID, ID_MOVIMENTO_IMPIANTO, ID_MEZZO_PUBBLICITARIO, "
                        "QUANTITA, QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, DATA_QUATTORDICINA, DATA_DAL, "
                        "DATA_AL, NOTE1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {qlonglong(id), qlonglong(movementId), qlonglong(medium), qlonglong(quantity),
                         qlonglong(quantity - fulfilled), qlonglong(fulfilled), QString::fromLatin1(price),
                         fortnight ? QVariant(QDateTime(QDate(2026, 6, 15), QTime(0, 0)))
                                   : QVariant(QMetaType(QMetaType::QDateTime)),
                         fortnight ? QVariant(QMetaType(QMetaType::QDateTime))
                                   : QVariant(QDateTime(QDate(2026, 7, 1), QTime(0, 0))),
                         fortnight ? QVariant(QMetaType(QMetaType::QDateTime))
                                   : QVariant(QDateTime(QDate(2026, 7, 31), QTime(0, 0))),
                         QString::fromUtf8(note)});
    }
    // Positions of a line placed on the next free positions: sites 1, 2, 3 in the fortnight of
    // 15 June 2026, then in the fortnights after it (a site has one plan a fortnight).
    void plan(long lineId, int positions) {
        for (int i = 0; i < positions; ++i) {
            const long k = m_lastPlan++ - 1000;
            db().ExecuteSQL("INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, "
                            "ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES (?, ?, ?, ?, 1)",
                            {qlonglong(m_lastPlan), qlonglong(k % 3 + 1),
                             QDateTime(QDate(2026, 6, 15).addDays(14 * (k / 3)), QTime(0, 0)), qlonglong(lineId)});
        }
    }

    long m_lastPlan = 1000;

    // Types into the edit, after clearing it.
    static void typeInto(QLineEdit* edit, const char* text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Picks the customer in the partner selection that shows next.
    static void pickCustomer(char initial, long id) {
        whenShown<CDlgSelezioneAzienda>([initial, id](CDlgSelezioneAzienda* dlg) {
            EXPECT_EQ(dlg->GetClienteFornitore(), 1);
            CAziendeTreeCtrl* tree = dlg->GetTree();
            QTreeWidgetItem* letter = tree->topLevelItem(0)->child(initial - 'A' + 1);
            tree->setCurrentItem(letter);
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == DWORD(id))
                    tree->setCurrentItem(letter->child(i));
            dlg->OnOK();
        });
    }
    // The in-place editor open over the list, null when none.
    static QWidget* openEditor(QAbstractItemView& list) {
        QWidget* found = nullptr;
        for (QWidget* w : list.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                found = w;
        return found;
    }
    // Chooses the item of the combo editor and ends the edit.
    static void choose(QWidget* editor, const QString& item) {
        auto* combo = dynamic_cast<CExtComboBox*>(editor);
        ASSERT_NE(combo, nullptr);
        const int index = combo->FindStringExact(-1, item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->SetCurSel(index);
        combo->hidePopup();
        QApplication::processEvents();
    }
};
