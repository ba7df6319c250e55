/*
 * Keeps the customer of a counter sale and the pricing that goes with it. The number field is the
 * single entrance: the INFO1 search and the partner selector only write a number there, and its
 * change signal makes OnNumeroCambiato reset the pane, load the partner and take over its pricing.
 * The two menus alter m_infoSconti alone, leaving the customer as it is. m_infoScontiDefault is
 * settled in the constructor and is what each reset returns to. MostraCampi copies this state to
 * the fields after each change.
 */
#include "warehouse/counter/CChildClienteDesk.h"

#include "data/core/CConfigReader.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainFasciaSconto.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/counter/CounterWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace customer_pane {

// One entry of a pricing menu: its text, the id it carries, checked or not, default or not.
void addEntry(QMenu* menu, const QString& text, const QString& id, bool checked, bool isDefault = false) {
    QAction* a = menu->addAction(text);
    // The id may be empty, which is a real choice (official list, no band). A QVariant holding an
    // empty QString is still valid, and ApriMenu relies on that to tell it from the closing entry.
    a->setData(id);
    a->setCheckable(true);
    a->setChecked(checked);
    if (isDefault) {
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
        menu->setDefaultAction(a);
    }
}

void addClose(QMenu* menu) {
    menu->addSeparator();
    QAction* a = menu->addAction(QStringLiteral("Chiudi menù"));
    // An invalid QVariant marks the entry that chooses nothing: ApriMenu calls neither Scegli
    // method for it.
    a->setData(QVariant());
}

} // namespace customer_pane

CChildClienteDesk::CChildClienteDesk(CDatabase* database, QWidget* parent)
    : CDorvoChildDialog(IDD, parent, database), m_cliente(database), m_infoSconti(database),
      m_infoScontiDefault(database) {
    using namespace customer_pane;
    auto* group = new QGroupBox(QStringLiteral("Cliente"), this);
    CDialogItem::SetID(group, IDC_GRUPPO);
    m_editNumero = new QLineEdit(group);
    // The range keeps typed numbers within a 32-bit int. The validator applies to user input only;
    // setText from code bypasses it.
    m_editNumero->setValidator(new QIntValidator(0, 2147483647, m_editNumero));
    CDialogItem::SetID(m_editNumero, IDC_NUMERO);
    m_editNome = counter_widgets::CampoSolaLettura(group, IDC_NOME);
    m_btnSeleziona = counter_widgets::PulsanteStrettoSenzaFuoco(group, QStringLiteral("..."), IDC_SELEZIONA);
    m_btnNessuno = counter_widgets::PulsanteStrettoSenzaFuoco(group, QStringLiteral("X"), IDC_NESSUNO);
    m_labelInfo1 = new QLabel(QStringLiteral("Info1"), group);
    CDialogItem::SetID(m_labelInfo1, IDC_INFO1_LABEL);
    m_editInfo1 = new QLineEdit(group);
    m_editInfo1->setMaxLength(50);
    CDialogItem::SetID(m_editInfo1, IDC_INFO1);
    m_editListino = counter_widgets::CampoSolaLettura(group, IDC_LISTINO);
    m_btnListino = counter_widgets::PulsanteStrettoSenzaFuoco(group, QStringLiteral("..."), IDC_MENU_LISTINO);
    // Both menu buttons start disabled; OnEventPreLoad enables them according to the
    // configuration.
    m_btnListino->setEnabled(false);
    m_editFascia = counter_widgets::CampoSolaLettura(group, IDC_FASCIA);
    m_btnFascia = counter_widgets::PulsanteStrettoSenzaFuoco(group, QStringLiteral("..."), IDC_MENU_FASCIA);
    m_btnFascia->setEnabled(false);

    // The captions in the first column, the fields beside them, their menus on the right: the
    // pane stands beside the sale's list.
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_editNumero, 0, 0);
    grid->addWidget(m_editNome, 0, 1);
    grid->addWidget(m_btnSeleziona, 0, 2);
    grid->addWidget(m_btnNessuno, 0, 3);
    grid->addWidget(m_labelInfo1, 1, 0);
    grid->addWidget(m_editInfo1, 1, 1, 1, 3);
    auto* labelListino = new QLabel(QStringLiteral("Listino"), group);
    CDialogItem::SetID(labelListino, 8870);
    auto* labelFascia = new QLabel(QStringLiteral("Fascia sconto"), group);
    CDialogItem::SetID(labelFascia, 8865);
    grid->addWidget(labelListino, 2, 0);
    grid->addWidget(m_editListino, 2, 1, 1, 2);
    grid->addWidget(m_btnListino, 2, 3);
    grid->addWidget(labelFascia, 3, 0);
    grid->addWidget(m_editFascia, 3, 1, 1, 2);
    grid->addWidget(m_btnFascia, 3, 3);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    // Enter in this field is caught by eventFilter, which needs this installation to see the
    // field's keys.
    m_editInfo1->installEventFilter(this);
    // textChanged also fires for setText, unlike textEdited. OnInfo1Invio and OnSelezionaCliente
    // depend on it: they write the number and let this slot load the customer.
    connect(m_editNumero, &QLineEdit::textChanged, this, [this] { OnNumeroCambiato(); });
    connect(m_btnNessuno, &QPushButton::clicked, this, [this] { OnNessunCliente(); });
    connect(m_btnSeleziona, &QPushButton::clicked, this, [this] { OnSelezionaCliente(); });
    // The menu is built anew at each click, so its ticks and entries reflect the current pricing
    // and the lists then in the database.
    connect(m_btnListino, &QPushButton::clicked, this,
            [this] { ApriMenu(m_btnListino, CreaMenuListini(this)); });
    connect(m_btnFascia, &QPushButton::clicked, this, [this] { ApriMenu(m_btnFascia, CreaMenuFasce(this)); });

    // The counter's default price list; one that does not exist leaves the official list.
    const QString listino = CConfigReader::GetParam(database, QStringLiteral("default/banco/listino"));
    if (!listino.isEmpty()) {
        m_infoScontiDefault.Set_ID_LISTINO(listino);
        // A missing list clears both id and description, since an empty id is how the official
        // list is represented. The warning does not stop the pane from opening.
        if (!m_infoScontiDefault.DB_Load_LISTINO()) {
            m_infoScontiDefault.Set_ID_LISTINO(QString());
            m_infoScontiDefault.Set_DESCRIZIONE_LISTINO(QString());
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE!!\nIl listino predefinito per la vendita al banco non esiste.\n"
                    "Pertanto sarà utilizzato il LISTINO UFFICIALE.\nPer correggere il problema "
                    "impostare un nuovo listino\npredefinito nelle opzioni della vendita al banco."),
                MB_ICONWARNING);
        }
    }
    // The copy comes last, once the default is settled, so that the pane starts with the same
    // pricing a reset gives.
    m_infoSconti = m_infoScontiDefault;
}

CChildClienteDesk::~CChildClienteDesk() = default;

bool CChildClienteDesk::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    // Only the exact text "1" enables a button; a missing or different value leaves it disabled.
    m_btnListino->setEnabled(
        CConfigReader::GetParam(db, QStringLiteral("default/articolo/listinimultipli")) ==
        QLatin1String("1"));
    m_btnFascia->setEnabled(CConfigReader::GetParam(db, QStringLiteral("magazzino/fascesconto")) ==
                            QLatin1String("1"));
    // The definition is cut at the bars and the part starting with "l=" gives the caption:
    // "a=1|l=Tessera" shows "Tessera". A bare "l=" is ignored, which keeps the caption "Info1",
    // and with several such parts the last one wins.
    const QString etichetta = CConfigReader::GetParam(db, QStringLiteral("tabella/azienda/info1"));
    // The label of the partners' INFO1 field: "l=label|..." of the additional field's definition.
    for (const QString& part : etichetta.split(QLatin1Char('|')))
        if (part.startsWith(QLatin1String("l=")) && part.size() > 2)
            m_labelInfo1->setText(part.mid(2));
    MostraCampi();
    return true;
}

// The number field is deliberately not written here: OnNumeroCambiato calls this method, and
// changing that field would start it again. Text typed in INFO1 but not confirmed is overwritten.
void CChildClienteDesk::MostraCampi() {
    m_editNome->setText(m_cliente.Get_RAGIONESOCIALE());
    m_editInfo1->setText(m_cliente.Get_INFO1());
    m_editListino->setText(m_infoSconti.GetDescrizioneListino());
    m_editFascia->setText(m_infoSconti.GetDescrizioneFasciaSconto());
}

void CChildClienteDesk::RitornaFocus() {
    // The callback is optional; without one the focus stays where it is.
    if (m_ritornoFocus)
        m_ritornoFocus();
}

void CChildClienteDesk::Reset(bool numero) {
    // ID -1 stands for no customer. The agent is not among the values reset, so the selector can
    // still start from it.
    m_cliente.Set_ID(-1);
    m_cliente.Set_RAGIONESOCIALE(QString());
    m_cliente.Set_INFO1(QString());
    m_infoSconti = m_infoScontiDefault;
    if (numero) {
        // Signals are blocked because clearing the field would otherwise run OnNumeroCambiato,
        // which resets once more. With `numero` false the text stays, as the user may be typing in
        // it.
        const QSignalBlocker block(m_editNumero);
        m_editNumero->clear();
    }
    MostraCampi();
}

void CChildClienteDesk::OnNessunCliente() {
    Reset(true);
    RitornaFocus();
}

// Runs at each change of the text, so typing 123 looks up 1, then 12, then 123, and what the pane
// shows in between may be another partner.
void CChildClienteDesk::OnNumeroCambiato() {
    // Resetting first means that an empty, unknown or failed number cannot keep the previous
    // customer or pricing.
    Reset(false);
    const QString testo = m_editNumero->text().trimmed();
    if (testo.isEmpty())
        return;
    bool ok = false;
    // Text that is not a number, or is too large for a long, leaves `ok` false and is treated like
    // an unknown partner.
    const long id = testo.toLong(&ok);
    try {
        const long agente = m_cliente.Get_AGENTE_ID();
        // The partner is loaded into a separate object, so a failed load or a database error
        // leaves m_cliente in its reset state.
        CDomainAzienda cliente(GetDatabase());
        cliente.Set_ID(id);
        if (ok && id > 0 && cliente.DB_Load()) {
            // The customer must be assigned before FromDomain, which reads the pricing from
            // m_cliente. This also replaces the agent with the loaded partner's.
            m_cliente = cliente;
            m_infoSconti.FromDomain(&m_cliente);
        } else {
            // No such partner: no customer and the default pricing (the reset above).
            m_cliente.Set_AGENTE_ID(agente);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    MostraCampi();
}

void CChildClienteDesk::OnInfo1Invio() {
    const QString info1 = m_editInfo1->text();
    try {
        // When several partners share the same INFO1, the lowest ID is taken. No match gives a
        // null value.
        const QVariant id = counter_sql::Valore(
            GetDatabase(), QStringLiteral("SELECT FIRST 1 ID FROM AZIENDA WHERE INFO1 = ? ORDER BY ID"),
            {info1});
        // The customer is loaded inside this call, through the field's signal. If the number found
        // is already shown, the text does not change, no signal fires and a price list chosen by
        // menu survives.
        m_editNumero->setText(id.isNull() ? QString() : QString::number(id.toLongLong()));
        if (id.isNull()) {
            // The number may already be empty: the customer is emptied all the same.
            Reset(false);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    RitornaFocus();
}

void CChildClienteDesk::OnSelezionaCliente() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(1);
    dlg.SetIDAgente(m_cliente.Get_AGENTE_ID());
    // Any non-zero setting locks the agent in the selector, passed as 1.
    dlg.SetLockAgente(
        CConfigReader::GetParamAsInt(
            GetDatabase(), QStringLiteral("default/banco/selezione_cliente/disabilita_selezione_agente")) != 0
            ? 1
            : 0);
    // Writing the number is enough to load the partner. Cancelling leaves customer and pricing
    // alone.
    if (dlg.DoModal() == IDOK)
        m_editNumero->setText(QString::number(dlg.GetId()));
    RitornaFocus();
}

// Puts the default list first, then the official one, then the others by ID. With default B and
// lists A, B and C the entries are B, official, A, C and the closing one.
QMenu* CChildClienteDesk::CreaMenuListini(QWidget* parent) {
    using namespace customer_pane;
    auto* menu = new QMenu(parent);
    const QString corrente = m_infoSconti.Get_ID_LISTINO();
    const QString predefinito = m_infoScontiDefault.Get_ID_LISTINO();
    addEntry(menu, m_infoScontiDefault.GetDescrizioneListino(), predefinito, corrente == predefinito, true);
    menu->addSeparator();
    // Without a default list the first entry already is the official one, so a second is added
    // only when the default is another list.
    if (!predefinito.isEmpty()) {
        addEntry(menu, CDomainInformazioneSconti::GetDescrizioneListinoUfficiale(), QString(),
                 corrente.isEmpty());
        menu->addSeparator();
    }
    try {
        for (const QVariantList& r : counter_sql::Righe(
                 GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM LISTINO ORDER BY ID"))) {
            // Trimmed so that column padding cannot spoil the comparisons with the default and
            // current ids.
            const QString id = r.value(0).toString().trimmed();
            if (id == predefinito)
                continue;
            // A temporary object composes the caption, so these entries are worded by the same
            // method as the default one.
            CDomainInformazioneSconti voce(GetDatabase());
            voce.Set_ID_LISTINO(id);
            voce.Set_DESCRIZIONE_LISTINO(r.value(1).toString());
            addEntry(menu, voce.GetDescrizioneListino(), id, id == corrente);
        }
    } catch (const CDBException& e) {
        // After a database error the menu is still returned, with the entries added so far and the
        // closing one.
        AfxMessageBox(e);
    }
    addClose(menu);
    return menu;
}

QMenu* CChildClienteDesk::CreaMenuFasce(QWidget* parent) {
    using namespace customer_pane;
    auto* menu = new QMenu(parent);
    const QString corrente = m_infoSconti.Get_ID();
    // Having no band is the default here, whatever the default price list is.
    addEntry(menu, CDomainFasciaSconto::GetDescrizioneFasciaScontoNessuna(), QString(), corrente.isEmpty(),
             true);
    menu->addSeparator();
    try {
        for (const QVariantList& r : counter_sql::Righe(
                 GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM SCONTO ORDER BY ID"))) {
            const QString id = r.value(0).toString().trimmed();
            CDomainFasciaSconto voce(GetDatabase());
            voce.Set_ID(id);
            voce.Set_DESCRIZIONE(r.value(1).toString());
            // The emptiness test keeps a band with a blank id from being ticked together with the
            // "none" entry.
            addEntry(menu, voce.GetDescrizioneFasciaSconto(), id, !corrente.isEmpty() && id == corrente);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    addClose(menu);
    return menu;
}

void CChildClienteDesk::ApriMenu(QPushButton* button, QMenu* menu) {
    // exec() blocks until the menu closes, so the button is held down by hand for that time.
    button->setDown(true);
    // The menu's right edge is lined up with the button's. For a button 20 wide at x 300 the
    // corner is at 320, and a menu 200 wide opens at 120.
    const QPoint below = button->mapToGlobal(QPoint(button->width(), button->height()));
    QAction* scelta = menu->exec(below - QPoint(menu->sizeHint().width(), 0));
    button->setDown(false);
    // exec() returns null when the menu is dismissed, and the closing entry has invalid data; in
    // both cases the pricing stays as it is.
    if (scelta && scelta->data().isValid()) {
        if (button == m_btnListino)
            ScegliListino(scelta->data().toString());
        else
            ScegliFascia(scelta->data().toString());
    }
    // Deleted only after the choice has been read, because the chosen action belongs to the menu.
    delete menu;
    RitornaFocus();
}

void CChildClienteDesk::ScegliListino(const QString& id) {
    try {
        CDomainInformazioneSconti letto(GetDatabase());
        letto.Set_ID_LISTINO(id);
        // The list is read again, as it may have been deleted while the menu was open; an empty or
        // vanished id selects the official list. Only the two list fields are written, and only
        // after the read, so a database error leaves the current pricing.
        if (!id.isEmpty() && letto.DB_Load_LISTINO()) {
            m_infoSconti.Set_ID_LISTINO(letto.Get_ID_LISTINO());
            m_infoSconti.Set_DESCRIZIONE_LISTINO(letto.Get_DESCRIZIONE_LISTINO());
        } else {
            m_infoSconti.Set_ID_LISTINO(QString());
            m_infoSconti.Set_DESCRIZIONE_LISTINO(QString());
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    MostraCampi();
}

void CChildClienteDesk::ScegliFascia(const QString& id) {
    try {
        CDomainFasciaSconto fascia(GetDatabase());
        fascia.Set_ID(id);
        // An empty or unknown id is replaced by a newly built band, so nothing of a failed load is
        // used. An empty id does not query the database.
        if (id.isEmpty() || !fascia.DB_Load())
            fascia = CDomainFasciaSconto(GetDatabase());
        m_infoSconti = fascia;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    MostraCampi();
}

bool CChildClienteDesk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editInfo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the keypad's. Answering true consumes the key, so it
        // does not travel on to the dialog, where it could press a default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnInfo1Invio();
            return true;
        }
    }
    return CDorvoChildDialog::eventFilter(watched, event);
}
