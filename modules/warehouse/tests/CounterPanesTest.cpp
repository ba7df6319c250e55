// The customer and workstation panes of the counter screen: the workstation found by this
// machine's key, the next number and series, the causal's sound, the operator's commands; the
// customer by number and by INFO1, its pricing and the pricing menus.
#include "CounterFixture.h"

#include "framework/application/CWinApp.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "partners/partners/CDlgSelezioneAzienda.h"

#include <QMenu>
#include <QTimer>

namespace counter_panes_test {

using namespace counter_test;

// A menu's entries: "[x]" checked, "*" the default item, "-" a separator.
QStringList entries(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << "-";
        else
            out << (a->isChecked() ? "[x] " : "") + a->text() + (menu->defaultAction() == a ? " *" : "");
    }
    return out;
}

class CRecordingFrame : public CDorvoMDIFrameWnd {
public:
    bool OnCmdMsg(UINT nID) override {
        m_commands << nID;
        return true;
    }
    QList<UINT> m_commands;
};

class CounterPanes : public CounterFixture {
protected:
    void document(long number, const QDate& date, const QString& workstation, long causal = kVendita) {
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, DATA_DOCUMENTO, "
                        "DATA_MOVIMENTO, ANNO, NUMERO, POSTAZIONE) VALUES (?, ?, 1, 10, ?, ?, ?, ?, ?)",
                        {qlonglong(++m_document), qlonglong(causal), QDateTime(date, QTime()),
                         QDateTime(date, QTime()), date.year(), qlonglong(number), workstation});
    }
    // A counter of the company for a year, with series and next number, used by the causal.
    void counter(const char* id, int year, const char* series, long number, long causal) {
        db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                        "VALUES (?, ?, ?, ?, 0, 1)",
                        {QString(id), qlonglong(number), year, QString(series)});
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
            "VALUES (?, ?, ?, 1)",
            {QString(id), year, qlonglong(causal)});
    }
    static QString field(QWidget* w, int id) {
        return static_cast<QLineEdit*>(CDialogItem::Find(w, id))->text();
    }
    long m_document = 0;
};

// This machine's workstation is found by its key (bound: a key row that would match a pasted
// text stays foreign); without it the check fails, said once, and the number is "0".
TEST_F(CounterPanes, TheWorkstationIsFoundByThisMachinesKey) {
    sql("DELETE FROM POSTAZIONE");
    workstation("Cassa 'A'", m_key, "dummy", "VFD P07303", "COM2;9600");
    workstation("Altra", "' OR ''='");
    auto d = desk();
    CChildPostazioneDesk& p = d->GetChildPostazione();
    EXPECT_EQ(p.GetPostazione(), "Cassa 'A'");
    EXPECT_EQ(p.GetStampanteFiscale(), "dummy");
    EXPECT_EQ(p.GetPorta(), 3);
    EXPECT_EQ(p.GetCustomerDisplayParametri(), "COM2;9600");
    EXPECT_EQ(field(&p, CChildPostazioneDesk::IDC_POSTAZIONE), "Cassa 'A'");
    EXPECT_EQ(p.GetOperatore(), "07 -  ");
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);

    sql(QStringLiteral("UPDATE POSTAZIONE SET PRODOTTO = 'x' WHERE PRODOTTO = '%1'").arg(m_key));
    m_boxes.Clear();
    EXPECT_FALSE(p.VerificaPostazione());
    EXPECT_EQ(texts(),
              QStringList({"ATTENZIONE!\n\nQuesta postazione non è abilitata alla vendita al banco."}));
    EXPECT_EQ(p.GetPostazione(), "");
    EXPECT_EQ(p.GetNumero(), "0");
    EXPECT_EQ(p.GetPorta(), 1);
}

// A causal that unloads quantity and value numbers the sales of the day, workstation and causal
// one after the other; the others take series and number from their counter of the date's
// year, or keep them without one.
TEST_F(CounterPanes, TheNextNumberFollowsTheCausal) {
    sql("DELETE FROM POSTAZIONE");
    workstation("Cassa 'A'", m_key);
    workstation("Cassa 2", "altra");
    const QDate today(2026, 6, 15);
    document(4, today, "Cassa 'A'");
    document(40, today, "Cassa 2");
    document(50, today.addDays(-1), "Cassa 'A'");
    document(60, today, "Cassa 'A'", kReso);
    counter("PV", 2026, "B", 17, kVendita);
    auto d = desk();
    CChildPostazioneDesk& p = d->GetChildPostazione();
    EXPECT_EQ(p.GetNumero(), "5");
    EXPECT_EQ(p.GetSerie(), "B");
    document(5, today, "Cassa 'A'");
    d->Prepare(true);
    EXPECT_EQ(p.GetNumero(), "6");

    counter("RB", 2026, "R", 33, kNumerata);
    counter("RB", 2025, "Q", 90, kNumerata);
    p.SelezionaCausale(kNumerata);
    EXPECT_EQ(p.GetSerie(), "R");
    EXPECT_EQ(p.GetNumero(), "33");
    EXPECT_EQ(p.GetProgressivo(), "RB");
    EXPECT_EQ(field(&p, CChildPostazioneDesk::IDC_NUMERO), "33");
    p.SetData(QDate(2025, 12, 31));
    EXPECT_EQ(p.GetSerie(), "Q");
    EXPECT_EQ(p.GetNumero(), "90");
    // A year without a counter leaves series and number as they were.
    p.SetData(QDate(2024, 3, 1));
    EXPECT_EQ(p.GetSerie(), "Q");
    EXPECT_EQ(p.GetNumero(), "90");
    EXPECT_TRUE(p.VerificaPostazione());
    EXPECT_EQ(p.GetNumero(), "0");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Choosing a return causal sounds different; the causal combo offers the counter causals of
// the screen's module.
TEST_F(CounterPanes, AReturnCausalSoundsDifferent) {
    causal(304, "VENDITA ALTRO MODULO", "F_QUANTITA", "-1");
    sql("DELETE FROM CAUSALE_MODULO WHERE ID_CAUSALE = 304");
    auto d = desk();
    CChildPostazioneDesk& p = d->GetChildPostazione();
    auto* combo = static_cast<QComboBox*>(CDialogItem::Find(&p, CChildPostazioneDesk::IDC_CAUSALE));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, QStringList({"RESO BANCO", "RICEVUTA BANCO", "VENDITA AL BANCO", "VENDITA BANCO"}));
    EXPECT_EQ(combo->currentText(), "VENDITA BANCO");
    m_sounds.clear();
    p.SelezionaCausale(kReso);
    EXPECT_EQ(m_sounds, QStringList({"question", "beep 320/128"}));
    m_sounds.clear();
    p.SelezionaCausale(kVendita);
    EXPECT_EQ(m_sounds, QStringList({"exclamation"}));
}

// "Cambia utente" hands the change of user to the main window after the current event; "Blocca
// sessione di lavoro" opens the lock.
TEST_F(CounterPanes, TheOperatorMenuChangesUserOrLocksTheSession) {
    CWinApp app("corvaBiz");
    CRecordingFrame frame;
    app.m_pMainWnd = &frame;
    auto d = desk();
    CChildPostazioneDesk& p = d->GetChildPostazione();
    std::unique_ptr<QMenu> menu(p.CreaMenuOperatore(nullptr));
    EXPECT_EQ(entries(menu.get()),
              QStringList({"Blocca sessione di lavoro", "Cambia utente", "-", "Chiudi menù"}));
    p.ComandoOperatore(CChildPostazioneDesk::ID_CAMBIA_UTENTE);
    EXPECT_TRUE(frame.m_commands.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(frame.m_commands, QList<UINT>({1031}));
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
            title = w->windowTitle();
            w->EndDialog(IDCANCEL);
        }
    });
    p.ComandoOperatore(CChildPostazioneDesk::ID_BLOCCA_SESSIONE);
    EXPECT_EQ(title, "Blocco sessione di lavoro");
    app.m_pMainWnd = nullptr;
}

class CounterCustomer : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('BANCO', 'Listino banco')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L''1', 'Listino uno')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L2', 'Listino due')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('F''1', 'Fascia uno', '10')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('F2', 'Fascia due', '20')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, INFO1) VALUES (6, 'Rossi Spa', 1, "
            "'tessera ''7''')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'Bianchi Srl', 1)");
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO, ID_LISTINO) VALUES (6, 'F''1', 'L''1')");
    }
    static void number(CChildClienteDesk& c, const QString& n) {
        static_cast<QLineEdit*>(CDialogItem::Find(&c, CChildClienteDesk::IDC_NUMERO))->setText(n);
    }
    static QString field(QWidget* w, int id) {
        return static_cast<QLineEdit*>(CDialogItem::Find(w, id))->text();
    }
    static QString pricing(CChildClienteDesk& c) {
        return c.GetInfoSconti().Get_ID_LISTINO() + "/" + c.GetInfoSconti().Get_ID();
    }
};

// A customer's number brings its own list and band; a number of no partner leaves no customer
// and the default pricing (not the previous customer's); "X" and an empty number restore it.
TEST_F(CounterCustomer, TheCustomersNumberBringsItsPricing) {
    setting("default/banco/listino", "BANCO");
    auto d = desk();
    CChildClienteDesk& c = d->GetChildCliente();
    EXPECT_EQ(pricing(c), "BANCO/");
    number(c, "6");
    EXPECT_EQ(c.GetCliente().Get_ID(), 6);
    EXPECT_EQ(pricing(c), "L'1/F'1");
    EXPECT_EQ(field(&c, CChildClienteDesk::IDC_NOME), "Rossi Spa");
    EXPECT_EQ(field(&c, CChildClienteDesk::IDC_INFO1), "tessera '7'");
    EXPECT_EQ(field(&c, CChildClienteDesk::IDC_LISTINO), c.GetInfoSconti().GetDescrizioneListino());
    number(c, "99");
    EXPECT_EQ(c.GetCliente().Get_ID(), -1);
    EXPECT_EQ(field(&c, CChildClienteDesk::IDC_NOME), "");
    EXPECT_EQ(pricing(c), "BANCO/");
    number(c, "8");
    EXPECT_EQ(pricing(c), "/");
    number(c, "6");
    static_cast<QAbstractButton*>(CDialogItem::Find(&c, CChildClienteDesk::IDC_NESSUNO))->click();
    EXPECT_EQ(field(&c, CChildClienteDesk::IDC_NUMERO), "");
    EXPECT_EQ(c.GetCliente().Get_ID(), -1);
    EXPECT_EQ(pricing(c), "BANCO/");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Enter in INFO1 finds the partner by it (bound: a quote matches itself), or empties the customer.
TEST_F(CounterCustomer, Info1FindsTheCustomer) {
    auto d = desk();
    CChildClienteDesk& c = d->GetChildCliente();
    auto* info1 = static_cast<QLineEdit*>(CDialogItem::Find(&c, CChildClienteDesk::IDC_INFO1));
    const struct {
        const char* text;
        long id;
    } cases[] = {{"tessera '7'", 6}, {"nessuna", -1}, {"x' OR '1'='1", -1}};
    for (const auto& k : cases) {
        number(c, "8");
        info1->setFocus();
        info1->setText(k.text);
        QTest::keyClick(info1, Qt::Key_Return);
        EXPECT_EQ(c.GetCliente().Get_ID(), k.id) << k.text;
        EXPECT_EQ(field(&c, CChildClienteDesk::IDC_NUMERO), k.id > 0 ? QString::number(k.id) : QString())
            << k.text;
    }
    // Destroyed with the focus in the customer's pane, the desk leaves its code field alone: the
    // pane's teardown moves the focus there, and the desk, half destroyed, once coloured the
    // field by a workstation pane already freed.
    struct Recolourings : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::PaletteChange;
            return false;
        }
    } recolourings;
    d->GetEditCodice()->installEventFilter(&recolourings);
    info1->setFocus();
    d.reset();
    EXPECT_EQ(recolourings.count, 0);
}

// The pricing menus, with and without a default list; a missing default list is said once and
// the official list is used.
TEST_F(CounterCustomer, ThePricingMenusOfferListsAndBands) {
    {
        auto d = desk();
        CChildClienteDesk& c = d->GetChildCliente();
        std::unique_ptr<QMenu> lists(c.CreaMenuListini(nullptr));
        EXPECT_EQ(entries(lists.get()),
                  QStringList({"[x] UFF - LISTINO UFFICIALE *", "-", "BANCO - Listino banco",
                               "L'1 - Listino uno", "L2 - Listino due", "-", "Chiudi menù"}));
    }
    setting("default/banco/listino", "BANCO");
    auto d = desk();
    CChildClienteDesk& c = d->GetChildCliente();
    number(c, "6");
    std::unique_ptr<QMenu> lists(c.CreaMenuListini(nullptr));
    EXPECT_EQ(entries(lists.get()),
              QStringList({"BANCO - Listino banco *", "-", "UFF - LISTINO UFFICIALE", "-",
                           "[x] L'1 - Listino uno", "L2 - Listino due", "-", "Chiudi menù"}));
    c.ScegliListino("L2");
    EXPECT_EQ(pricing(c), "L2/F'1");
    c.ScegliListino("L'1");
    EXPECT_EQ(pricing(c), "L'1/F'1");
    EXPECT_EQ(c.GetInfoSconti().Get_DESCRIZIONE_LISTINO(), "Listino uno");
    c.ScegliListino(QString());
    EXPECT_EQ(pricing(c), "/F'1");
    std::unique_ptr<QMenu> bands(c.CreaMenuFasce(nullptr));
    EXPECT_EQ(entries(bands.get()), QStringList({"NN - NESSUNA FASCIA SCONTO *", "-", "[x] F'1 | Fascia uno",
                                                 "F2 | Fascia due", "-", "Chiudi menù"}));
    c.ScegliFascia("F2");
    EXPECT_EQ(pricing(c), "/F2");
    EXPECT_EQ(c.GetInfoSconti().Get_SCONTO_1(), dec("20"));
    c.ScegliFascia(QString());
    EXPECT_EQ(pricing(c), "/");

    setting("default/banco/listino", "NON'ESISTE");
    m_boxes.Clear();
    auto other = desk();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(
        m_boxes.LastText().startsWith("ATTENZIONE!!\nIl listino predefinito per la vendita al banco non "
                                      "esiste."));
    EXPECT_EQ(pricing(other->GetChildCliente()), "/");
}

// The partner selector starts on customers with the agent of the sale, locked when configured.
TEST_F(CounterCustomer, TheSelectorStartsWithTheAgent) {
    setting("default/banco/selezione_cliente/seleziona_agente", "1");
    setting("default/banco/selezione_cliente/disabilita_selezione_agente", "1");
    auto d = desk();
    CChildClienteDesk& c = d->GetChildCliente();
    EXPECT_EQ(c.GetCliente().Get_AGENTE_ID(), 7);
    bool agentChoice = true;
    int kind = -1;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<CDlgSelezioneAzienda*>(QApplication::activeModalWidget())) {
            agentChoice = w->GetComboAgente()->isEnabled();
            kind = w->GetClienteFornitore();
            w->EndDialog(IDCANCEL);
        }
    });
    static_cast<QAbstractButton*>(CDialogItem::Find(&c, CChildClienteDesk::IDC_SELEZIONA))->click();
    EXPECT_FALSE(agentChoice);
    // Cancelled: the customer stays as it was.
    EXPECT_EQ(c.GetCliente().Get_ID(), -1);
    EXPECT_EQ(kind, 1);
}

} // namespace counter_panes_test
