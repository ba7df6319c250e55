// The payment dialog's checks and confirmation, the payment list's filters and choice, and
// the cash-journal entry dialog, driven as a user would.
#include "PaymentFixture.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "warehouse/combos/CChildComboSelectAttivoPassivo.h"
#include "warehouse/payments/bills/CDlgEffetto.h"
#include "warehouse/payments/bills/CDlgListaEffetti.h"
#include "warehouse/payments/bills/CProcessInserisciEffetto.h"
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace payment_dialogs_test {

class PaymentDialogs : public PaymentFixture {
protected:
    // Runs the insert process of a payment of the direction (receivable unless told, as the
    // tree's leaves and the list start it); `fill` drives the dialog, which is confirmed, and
    // cancelled when it stays open. The process's answer.
    bool insert(const std::function<void(CDlgEffetto*)>& fill, bool* stayedOpen = nullptr,
                long presetDirection = 1) {
        CProcessInserisciEffetto p(nullptr, &db());
        p.m_effetto.Set_ID_SOCIETA(1);
        if (presetDirection)
            p.m_effetto.Set_F_ATTIVO(presetDirection);
        whenShown<CDlgEffetto>([this, fill, stayedOpen](CDlgEffetto* dlg) {
            fill(dlg);
            dlg->OnOK();
            if (dlg->isVisible()) {
                if (stayedOpen)
                    *stayedOpen = true;
                cancel(dlg);
            }
        });
        return p.Run();
    }
    // Cancels a form: the question about the data entered, when it comes, answered Yes. A form
    // that stays open all the same fails the test and is closed, so that nothing waits on it.
    void cancel(CDorvoFormDialog* dlg) {
        if (dlg->HasUnsavedChanges())
            m_boxes.Answer(IDYES);
        dlg->OnCancel();
        if (dlg->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << m_boxes.LastText().toStdString();
            dlg->done(IDCANCEL);
        }
    }
    static constexpr const char* kDiscard = "I dati inseriti andranno persi.\n\nAnnullare comunque?";
    static void addRows(CDlgEffetto* dlg, const QList<CDomainScadenza>& settled) {
        for (const CDomainScadenza& s : settled) {
            CDomainScadenza u = s;
            u.Set_IMPORTO(s.Get_IMPORTO().Absolute());
            dlg->GestisciElementoListaScadenze(dlg->GetListaScadenze()->GetItemCount(), u, true);
        }
        dlg->AggiornaTotaleScadenze();
    }
    static void valid(CDlgEffetto* dlg, const char* amount) {
        dlg->m_comboTipo->setCurrentIndex(dlg->m_comboTipo->findText("Bonifico"));
        dlg->m_comboConto->setCurrentIndex(dlg->m_comboConto->findText("Cassa"));
        dlg->m_editImporto->Set_Number(Decimal(QString::fromLatin1(amount), 127));
        dlg->m_chkGiornale->setChecked(true);
        dlg->m_chkChiudi->setChecked(true);
        dlg->m_chkAcconto->setChecked(true);
    }
};

// The seven checks in order: each stops the confirmation (No to a question) with its text.
TEST_F(PaymentDialogs, TheChecksInOrder) {
    const long a = schedule(1, {"100", "50"});
    struct Case {
        const char* what;
        std::function<void(CDlgEffetto*)> change;
        const char* text;
    } cases[] = {
        {"no type", [](CDlgEffetto* d) { d->m_comboTipo->setCurrentIndex(-1); },
         "ATTENZIONE\n\nSelezionare il tipo di pagamento"},
        {"no account", [](CDlgEffetto* d) { d->m_comboConto->setCurrentIndex(0); },
         "ATTENZIONE\n\nSelezionare il conto"},
        {"account lost by a company change",
         [](CDlgEffetto* d) {
             d->m_comboSocieta->setCurrentIndex(d->m_comboSocieta->findText("Seconda"));
             d->OnCambiaSocieta();
         },
         "ATTENZIONE\n\nSelezionare il conto"},
        {"no amount", [](CDlgEffetto* d) { d->m_editImporto->Set_Number(Decimal(0)); },
         "ATTENZIONE\n\nNon è stato inserito un importo del pagamento."},
        {"no cash journal", [](CDlgEffetto* d) { d->m_chkGiornale->setChecked(false); },
         "ATTENZIONE\n\nLa registrazione nel giornale cassa non è stata selezionata"},
        {"no closing", [](CDlgEffetto* d) { d->m_chkChiudi->setChecked(false); },
         "ATTENZIONE\n\nLa chiusura delle scadenze non è stata selezionata"},
        {"amount above the instalments", [](CDlgEffetto* d) { d->m_editImporto->Set_Number(Decimal(200)); },
         "ATTENZIONE\n\nL'importo del pagamento è maggiore del totale delle scadenze."},
        {"no down payment", [](CDlgEffetto* d) { d->m_chkAcconto->setChecked(false); },
         "ATTENZIONE\n\nLa gestione automatica dell'acconto non è stata selezionata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.Clear();
        m_boxes.Answer(IDNO);
        bool open = false;
        const QList<CDomainScadenza> settled = instalments(a);
        EXPECT_FALSE(insert(
            [&](CDlgEffetto* d) {
                addRows(d, settled);
                valid(d, "120");
                c.change(d);
            },
            &open));
        EXPECT_TRUE(open);
        // The check's message, then the question on cancelling what was entered.
        ASSERT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
        EXPECT_TRUE(m_boxes.Requests().first().text.startsWith(QString::fromUtf8(c.text)))
            << m_boxes.Requests().first().text.toStdString();
        EXPECT_EQ(m_boxes.LastText(), kDiscard);
        EXPECT_EQ(count("SELECT COUNT(*) FROM EFFETTO"), 0);
    }
    // A cancelled payment writes nothing, split included.
    EXPECT_EQ(state(a), "0 1|100|0 2|50|0");
}

// Confirmed through the dialog: the instalments ordered, the last split (its open rest to the
// cent), all stored in one write with the closing and the cash entry.
TEST_F(PaymentDialogs, ConfirmedWithASplit) {
    struct Case {
        const char* amount;
        const char* stored;
        const char* state;
    } cases[] = {
        {"120", "120.00", "0 1|100.00|1 2|20.00|1 3|30.00|0 4|70.00|0"},
        {"120.40", "120.40", "0 1|100.00|1 2|20.40|1 3|29.60|0 4|70.00|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const long a = schedule(1, {"100", "50", "70"});
        const QList<CDomainScadenza> settled = instalments(a);
        m_boxes.Clear();
        ASSERT_TRUE(insert([&](CDlgEffetto* d) {
            addRows(d, {settled[2], settled[1], settled[0]});
            valid(d, c.amount);
        }));
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(state(a), c.state);
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA WHERE ANNO = 2026 AND IMPORTO = '%1'")
                            .arg(c.stored)),
                  1);
    }
}

// The payment list: the company's payments; a typed code that names no partner filters
// nothing; "al" keeps that day's payments; operation 7 answers the keys in list order; a new
// payment from "*** Tutti ***" is receivable; another company refills "Conto".
TEST_F(PaymentDialogs, ThePaymentList) {
    auto payment = [this](long company, const char* day, long partner) {
        db().ExecuteSQL("INSERT INTO EFFETTO (ID_SOCIETA, IMPORTO, F_ATTIVO, DATA_REGISTRAZIONE, DATA_EFFETTO, "
                        "ID_SOGGETTO, ID_TIPO_EFFETTO, F_CHIUDI_SCADENZE, F_REG_GIORNALE_CASSA) VALUES (?, '10', 1, "
                        "?, ?, ?, 2, 0, 0)",
                        {qlonglong(company), QDateTime::fromString(day, Qt::ISODate),
                         QDateTime::fromString(day, Qt::ISODate), qlonglong(partner)});
    };
    payment(1, "2026-01-05T00:00:00", 6);
    payment(1, "2026-03-10T17:30:00", 8);
    payment(2, "2026-02-01T00:00:00", 6);
    payment(1, "2025-12-31T00:00:00", 6);
    CDlgListaEffetti dlg(nullptr, &db());
    dlg.SetOperation(eOperationMultiSelect);
    QStringList shown;
    QList<quint32> ids;
    QStringList accounts;
    whenShown<CDlgListaEffetti>([&](CDlgListaEffetti* l) {
        l->m_comboAttivo->setCurrentIndex(0);
        l->m_chkDa->setChecked(false);
        l->m_editCodice->setText("4711");
        l->OnCodiceSoggetto();
        l->OnEventLoad();
        for (int r = 0; r < l->List().GetItemCount(); ++r)
            shown << l->List().GetItemText(r, CDlgListaEffetti::COL_DATA_PAG);
        for (int r = 0; r < l->List().GetItemCount(); ++r)
            l->List().SelectItem(r, false);
        l->m_comboSocieta->setCurrentIndex(l->m_comboSocieta->findText("Seconda"));
        l->OnCambiaSocieta();
        for (int i = 0; i < l->m_comboConto->count(); ++i)
            accounts << l->m_comboConto->itemText(i);
        l->OnOK();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringList({"10/03/2026", "05/01/2026", "31/12/2025"}));
    EXPECT_EQ(accounts, QStringList({"*** Tutti ***", "Banca Beta CC2"}));
    ids = dlg.GetSelectedIds();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(rows("SELECT CAST(DATA_EFFETTO AS DATE) FROM EFFETTO WHERE ID = ?", {qlonglong(ids[0])}),
              QStringList{"2026-03-10"});

    // A new payment started from "*** Tutti ***" is receivable.
    long direction = 0;
    CDlgListaEffetti list(nullptr, &db());
    list.SetOperation(eOperationList);
    whenShown<CDlgListaEffetti>([&](CDlgListaEffetti* l) {
        l->m_comboAttivo->setCurrentIndex(0);
        whenShown<CDlgEffetto>([&](CDlgEffetto* e) {
            direction = e->m_selAttivo->GetID();
            cancel(e);
        });
        l->OnEventNew();
        l->OnCancel();
    });
    list.DoModal();
    EXPECT_EQ(direction, 1);
}

// The cash entry: direction, account, type and a mandatory extra field checked in order; the
// year written from the date, a 2,000-character note stored; a modify keeps the payment link;
// a company change empties the account.
TEST_F(PaymentDialogs, TheCashEntryDialog) {
    struct Case {
        const char* what;
        std::function<void(CDlgVoceGiornaleCassa*)> change;
        const char* text;
    } cases[] = {
        // No direction configured and none chosen.
        {"no direction", [](CDlgVoceGiornaleCassa*) {}, "Selezionare il tipo di voce (Entrata/Uscita)"},
        {"no account", [](CDlgVoceGiornaleCassa* d) { d->m_comboConto->setCurrentIndex(0); }, "Selezionare il conto"},
        {"company changed",
         [](CDlgVoceGiornaleCassa* d) {
             d->m_comboSocieta->setCurrentIndex(d->m_comboSocieta->findText("Seconda"));
             d->OnCambiaSocieta();
         },
         "Selezionare il conto"},
        {"no type", [](CDlgVoceGiornaleCassa* d) { d->m_comboTipo->setCurrentIndex(0); },
         "Selezionare il tipo di pagamento"},
        {"nothing missing", [](CDlgVoceGiornaleCassa*) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.Clear();
        CDlgVoceGiornaleCassa dlg(nullptr, &db());
        dlg.SetOperation(eOperationInsert);
        if (QLatin1String(c.what) != QLatin1String("no direction"))
            dlg.SetAttivo(true);
        whenShown<CDlgVoceGiornaleCassa>([&](CDlgVoceGiornaleCassa* d) {
            d->m_comboConto->setCurrentIndex(d->m_comboConto->findText("Cassa"));
            d->m_comboTipo->setCurrentIndex(d->m_comboTipo->findText("Contanti"));
            d->m_editImporto->Set_Number(Decimal(25));
            d->m_data->setDateTime(QDateTime(QDate(2025, 12, 31), QTime(18, 0)));
            d->m_editNota->setPlainText(QString(2000, 'n'));
            c.change(d);
            d->OnOK();
            if (d->isVisible())
                cancel(d);
        });
        const int answer = dlg.DoModal();
        if (c.text) {
            EXPECT_EQ(answer, IDCANCEL);
            ASSERT_FALSE(m_boxes.Requests().isEmpty());
            EXPECT_EQ(m_boxes.Requests().first().text, QString::fromUtf8(c.text));
        } else {
            ASSERT_EQ(answer, IDOK) << m_boxes.LastText().toStdString();
            EXPECT_EQ(rows("SELECT ANNO, IMPORTO, F_ATTIVO, ID_CONTO, ID_TIPO_PAGAMENTO, CHAR_LENGTH(NOTA) FROM "
                           "VOCE_GIORNALE_CASSA WHERE ID = ?",
                           {qlonglong(dlg.GetId())}),
                      QStringList{"2025|25.00|1|1|1|2000"});
        }
    }
    // An entry of a payment, changed here, keeps its payment and takes the year of its date.
    CProcessInserisciEffetto p(nullptr, &db());
    prepare(p.m_effetto, "10");
    ASSERT_TRUE(p.Registra());
    const long entry = rows("SELECT ID FROM VOCE_GIORNALE_CASSA WHERE ID_EFFETTO IS NOT NULL").value(0).toLong();
    CDlgVoceGiornaleCassa dlg(nullptr, &db());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(entry);
    whenShown<CDlgVoceGiornaleCassa>([this](CDlgVoceGiornaleCassa* d) {
        d->m_data->setDateTime(QDateTime(QDate(2027, 1, 2), QTime(8, 0)));
        d->OnOK();
        if (d->isVisible())
            cancel(d);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ANNO, ID_EFFETTO FROM VOCE_GIORNALE_CASSA WHERE ID = ?", {qlonglong(entry)}),
              QStringList{QStringLiteral("2027|%1").arg(p.m_effetto.Get_ID())});
}

} // namespace payment_dialogs_test
