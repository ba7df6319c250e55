/*
 * Searches container movements by the filters at the top of the dialog and works on the rows
 * found. OnEventPreLoad sets the defaults and fills the combos, company first because the depots
 * depend on it; OnEventLoad then checks the fields, builds one parameterised condition and fills
 * the list. Each row carries its document ID as item data, which the handlers use to open, delete,
 * print or return a movement. After an insert or a modify only the row concerned is read again,
 * through the same row writer as the search. The customer and supplier names follow their code
 * fields through change signals.
 */
#include "warehouse/containers/CDlgListaDocumentoVuoto.h"

#include "controls/ListViewTypes.h"
#include "data/core/CLoggedUser.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CCausaleVuotoSet.h"
#include "warehouse/CRicercaDocumentoVuotiSet.h"
#include "warehouse/containers/CDlgDocumentoVuoto.h"
#include "warehouse/containers/CProcessInserisciMovimentoVuoti.h"
#include "warehouse/containers/ContainerMovementDelete.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Creation by class name passes no arguments, which is why both constructor parameters have
// defaults.
IMPLEMENT_DYNCREATE(CDlgListaDocumentoVuoto, CDorvoListDialog)

namespace lista_documento_vuoto {

// The pattern also accepts an empty text, so a filter can be left blank. A validator restrains
// typing but not setText, so OnEventLoad checks the digits again. The validator is a child of the
// edit and is destroyed with it.
QLineEdit* Cifre(QWidget* parent, int id, int length) {
    auto* edit = FormFields::NewEdit(parent, length, false);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    CDialogItem::SetID(edit, id);
    return edit;
}

// Sets two palette roles so that one helper serves both kinds of widget: Base is the background of
// text fields, Button that of button-like controls such as a closed combo box. How much of it
// shows depends on the widget style.
void Sfondo(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

// Pads with zeros to a fixed width: day 5, month 3, year 2024 gives "05/03/2024". The time of day
// is dropped.
QString Data(const TIMESTAMP_STRUCT& ts) {
    return QString::asprintf("%02d/%02d/%04d", int(ts.day), int(ts.month), int(ts.year));
}

} // namespace lista_documento_vuoto

using namespace lista_documento_vuoto;

CDlgListaDocumentoVuoto::CDlgListaDocumentoVuoto(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("movimento vuoti/movimento vuoti/un"));
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    m_comboSocieta = new QComboBox(this);
    // Locked until OnEventPreLoad decides whether the user may change company.
    m_comboSocieta->setEnabled(false);
    m_comboDeposito = new QComboBox(this);
    m_comboCausale = new QComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_LDOCVUOTI_SOCIETA);
    CDialogItem::SetID(m_comboDeposito, IDC_LDOCVUOTI_DEPOSITO);
    CDialogItem::SetID(m_comboCausale, IDC_LDOCVUOTI_CAUSALE);
    m_editAnno = Cifre(this, IDC_LDOCVUOTI_ANNO, 4);
    m_editNumero = Cifre(this, IDC_LDOCVUOTI_NUMERO, 9);
    m_editClienteCodice = Cifre(this, IDC_LDOCVUOTI_CLIENTE_CODICE, 9);
    m_editFornitoreCodice = Cifre(this, IDC_LDOCVUOTI_FORNITORE_CODICE, 9);
    m_editClienteNome = FormFields::NewEdit(this, 0, false, true);
    m_editFornitoreNome = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editClienteNome, IDC_LDOCVUOTI_CLIENTE_NOME);
    CDialogItem::SetID(m_editFornitoreNome, IDC_LDOCVUOTI_FORNITORE_NOME);
    auto data = [this](int id) {
        auto* picker = new QDateTimeEdit(this);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        picker->setCalendarPopup(true);
        CDialogItem::SetID(picker, id);
        return picker;
    };
    m_dataDal = data(IDC_LDOCVUOTI_DAL);
    m_dataAl = data(IDC_LDOCVUOTI_AL);
    m_chkDal = new QCheckBox(QStringLiteral("dal"), this);
    m_chkAl = new QCheckBox(QStringLiteral("al"), this);
    auto bottone = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setMaximumWidth(32);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a filter
        // field could then press one of these small buttons.
        b->setAutoDefault(false);
        CDialogItem::SetID(b, id);
        return b;
    };
    QPushButton* clienteLista = bottone(IDC_LDOCVUOTI_CLIENTE_LISTA, QStringLiteral("..."));
    QPushButton* clienteCancella = bottone(IDC_LDOCVUOTI_CLIENTE_CANCELLA, QStringLiteral("X"));
    QPushButton* fornitoreLista = bottone(IDC_LDOCVUOTI_FORNITORE_LISTA, QStringLiteral("..."));
    QPushButton* fornitoreCancella = bottone(IDC_LDOCVUOTI_FORNITORE_CANCELLA, QStringLiteral("X"));
    // Current grid row. The last widget of each line uses r++, so a widget added to a line must go
    // before that one or take over the increment.
    int r = 0;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), r, 0);
    filtri->addWidget(m_comboSocieta, r, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Deposito"), this), r, 2);
    filtri->addWidget(m_comboDeposito, r++, 3, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Anno"), this), r, 0);
    filtri->addWidget(m_editAnno, r, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Numero"), this), r, 2);
    filtri->addWidget(m_editNumero, r++, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Causale"), this), r, 0);
    filtri->addWidget(m_comboCausale, r++, 1, 1, 5);
    auto* periodo = new QGroupBox(QStringLiteral("Periodo movimento"), this);
    auto* righePeriodo = new QHBoxLayout(periodo);
    righePeriodo->addWidget(m_chkDal);
    righePeriodo->addWidget(m_dataDal);
    righePeriodo->addWidget(m_chkAl);
    righePeriodo->addWidget(m_dataAl);
    filtri->addWidget(periodo, r++, 0, 1, 6);
    filtri->addWidget(new QLabel(QStringLiteral("Per cliente"), this), r, 0);
    filtri->addWidget(m_editClienteCodice, r, 1);
    filtri->addWidget(m_editClienteNome, r, 2, 1, 2);
    filtri->addWidget(clienteLista, r, 4);
    filtri->addWidget(clienteCancella, r++, 5);
    filtri->addWidget(new QLabel(QStringLiteral("Per fornitore"), this), r, 0);
    filtri->addWidget(m_editFornitoreCodice, r, 1);
    filtri->addWidget(m_editFornitoreNome, r, 2, 1, 2);
    filtri->addWidget(fornitoreLista, r, 4);
    filtri->addWidget(fornitoreCancella, r++, 5);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    connect(clienteLista, &QPushButton::clicked, this, [this] { OnLdocvuotiClienteLista(); });
    connect(clienteCancella, &QPushButton::clicked, this, [this] { OnLdocvuotiClienteCancella(); });
    connect(fornitoreLista, &QPushButton::clicked, this, [this] { OnLdocvuotiFornitoreLista(); });
    connect(fornitoreCancella, &QPushButton::clicked, this, [this] { OnLdocvuotiFornitoreCancella(); });
    // textChanged is emitted for typing and for setText alike, so the name also follows a code
    // written by SceltaAzienda. It also means one query for each change of a non-empty code.
    connect(m_editClienteCodice, &QLineEdit::textChanged, this, [this] { OnChangeLdocvuotiClienteCodice(); });
    connect(m_editFornitoreCodice, &QLineEdit::textChanged, this,
            [this] { OnChangeLdocvuotiFornitoreCodice(); });
    // Another company has other depots.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { CaricaDepositi(); });
}

CDlgListaDocumentoVuoto::~CDlgListaDocumentoVuoto() = default;

void CDlgListaDocumentoVuoto::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Società"), 80, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Numero"), 70, LVCFMT_RIGHT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Causale"), 150, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Data mov."), 80, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Cliente"), 130, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 5, QStringLiteral("Fornitore"), 130, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 6, QStringLiteral("Deposito"), 130, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 7, QStringLiteral("Sede società"), 130, LVCFMT_LEFT, 1);
}

void CDlgListaDocumentoVuoto::OnEventPreLoad() {
    const QDate oggi = CClock::Now().date();
    m_editAnno->setText(QString::number(oggi.year()));
    // Both dates start at today but their boxes are unticked, so the first search covers the whole
    // year until the user ticks one.
    m_dataDal->setDate(oggi);
    m_dataAl->setDate(oggi);
    m_chkDal->setChecked(false);
    m_chkAl->setChecked(false);
    try {
        // The depots are read for the company selected at that moment, so the companies must come
        // first. An error in CaricaSocieta skips the other two loads, while CaricaDepositi reports
        // its own errors and lets the causals load.
        CaricaSocieta();
        CaricaDepositi();
        CaricaCausali();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Without module 16 the combo stays locked on the company that CaricaSocieta selected.
    m_comboSocieta->setEnabled(CApplicationAdministrator::GetInstance()->IsModuleActive(16));
    const QColor facoltativoSelez(230, 247, 179), facoltativoEdit(193, 253, 157);
    for (QWidget* w : std::initializer_list<QWidget*>{m_comboDeposito, m_editClienteCodice,
                                                      m_editFornitoreCodice, m_comboCausale})
        Sfondo(w, facoltativoSelez);
    Sfondo(m_editNumero, facoltativoEdit);
    Sfondo(m_editAnno, facoltativoEdit);
}

// Has no catch of its own: a database error goes up to OnEventPreLoad, which reports it.
void CDlgListaDocumentoVuoto::CaricaSocieta() {
    m_comboSocieta->clear();
    CSocietaSet rs(GetDatabase());
    rs.m_strSort = QStringLiteral("NOME");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        m_comboSocieta->addItem(rs.m_NOME, qlonglong(rs.m_ID));
    rs.Close();
    // The value is cast to qlonglong like the item data it is compared with. The user's own
    // company is preferred, then the first in the list; with no companies the index is -1, and
    // OnEventLoad then leaves out the company condition.
    const int utente = m_comboSocieta->findData(qlonglong(CLoggedUser::Current().GetIDSOCIETA()));
    m_comboSocieta->setCurrentIndex(utente >= 0 ? utente : (m_comboSocieta->count() > 0 ? 0 : -1));
}

void CDlgListaDocumentoVuoto::CaricaDepositi() {
    m_comboDeposito->clear();
    // The "all" entry must stay at index 0: OnEventLoad adds a depot condition only for an index
    // above 0, so this 0 is never bound as an ID.
    m_comboDeposito->addItem(QStringLiteral(" ** Tutti ** "), qlonglong(0));
    // With no company selected, -1 is bound in place of an ID.
    const long societa =
        m_comboSocieta->currentIndex() >= 0 ? long(m_comboSocieta->currentData().toLongLong()) : -1;
    try {
        CSedeSocietaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IDSOCIETA = ?");
        rs.setFilterParams({qlonglong(societa)});
        rs.m_strSort = QStringLiteral("VIA");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The label joins the address parts: "VIA ROMA 1", "20121", "MILANO" and "MI" give "VIA
        // ROMA 1 20121 - MILANO (MI)".
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboDeposito->addItem(rs.m_VIA + QStringLiteral(" ") + rs.m_CAP + QStringLiteral(" - ") +
                                         rs.m_NOMEZONAPOSTALE + QStringLiteral(" (") + rs.m_SIGLAPROVINCIA +
                                         QStringLiteral(")"),
                                     qlonglong(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Valid even after a failed query, because the "all" entry was added before it.
    m_comboDeposito->setCurrentIndex(0);
}

void CDlgListaDocumentoVuoto::CaricaCausali() {
    m_comboCausale->clear();
    // As with the depots, index 0 means no filter. Errors are left to OnEventPreLoad.
    m_comboCausale->addItem(QStringLiteral(" ** Tutte ** "), qlonglong(0));
    CCausaleVuotoSet rs(GetDatabase());
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        m_comboCausale->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
    m_comboCausale->setCurrentIndex(0);
}

// Writes one record into a row, either a new one or one already there. The search and the
// single-row refresh both come through here, so a column changed here changes in both.
void CDlgListaDocumentoVuoto::GestisciElementoLista(int row, CRicercaDocumentoVuotiSet& rs, bool insert) {
    if (insert)
        m_List.InsertItem(row, rs.m_SOC_NOME);
    else
        m_List.SetItemText(row, 0, rs.m_SOC_NOME);
    // Pads to four digits: 7 becomes "0007" and 12345 stays as it is. Up to 9999 the text order
    // therefore equals the numeric order.
    m_List.SetItemText(row, 1, QString::asprintf("%04ld", rs.m_NUMERO));
    m_List.SetItemText(row, 2, rs.m_DESC_CAUSALE);
    m_List.SetItemText(row, 3, Data(rs.m_DATA_MOVIMENTO));
    m_List.SetItemText(row, 4, rs.m_CLI_FAT_RAGIONESOCIALE);
    m_List.SetItemText(row, 5, rs.m_FOR_RAGIONESOCIALE);
    m_List.SetItemText(row, 6, rs.m_VIA_DEPOSITO);
    m_List.SetItemText(row, 7, rs.m_SEDE_SOCIETA);
    // The document ID is not shown in any column; this item data is the only link from a row back
    // to its movement, so an inserted row must have it.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID_DOCUMENTO));
}

// Reads one movement by ID and writes it to the row. It returns false, with the list untouched,
// when no record has that ID or when the query fails before a record is reached. The filters of
// the dialog play no part, so a new movement appears even if the current search would not have
// found it.
bool CDlgListaDocumentoVuoto::GestisciElementoLista(int row, long id, bool insert) {
    bool trovato = false;
    try {
        CRicercaDocumentoVuotiSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            GestisciElementoLista(row, rs, insert);
            trovato = true;
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    return trovato;
}

void CDlgListaDocumentoVuoto::OnEventLoad() {
    CWaitCursor wait;
    // Cleared before the checks, so a rejected filter leaves an empty list and not results that no
    // longer match the fields.
    m_List.DeleteAllItems();
    const QString anno = m_editAnno->text().trimmed();
    // The year is the one mandatory field, as it forms the first condition of each search.
    if (anno.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire l'anno"), MB_ICONEXCLAMATION);
        m_editAnno->setFocus();
        return;
    }
    // Codes and numbers are whole numbers, each bound.
    const struct {
        QLineEdit* edit;
        const char* campo;
    } numerici[] = {{m_editAnno, "Anno"},
                    {m_editNumero, "Numero"},
                    {m_editClienteCodice, "Per cliente"},
                    {m_editFornitoreCodice, "Per fornitore"}};
    // At most nine digits, so the highest value is 999999999, which fits a 32-bit long. Empty
    // fields are skipped in the loop, since a blank means no filter.
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,9}$"));
    for (const auto& n : numerici) {
        const QString testo = n.edit->text().trimmed();
        if (!testo.isEmpty() && !cifre.match(testo).hasMatch()) {
            AfxMessageBox(
                QStringLiteral("Il campo \"%1\" accetta solo cifre.").arg(QString::fromUtf8(n.campo)),
                MB_ICONEXCLAMATION);
            n.edit->setFocus();
            return;
        }
    }
    QStringList condizioni{QStringLiteral("( ANNO = ? )")};
    QVariantList valori{anno.toLongLong()};
    // Adds a condition and its value together, because the nth "?" takes the nth value. Year 2024,
    // company 3 and number 15 give "( ANNO = ? ) AND ( ID_SOCIETA = ? ) AND ( NUMERO = ? )" with
    // 2024, 3, 15. Adding to one list alone would shift the values after it.
    auto aggiungi = [&](const QString& condizione, const QVariant& valore) {
        condizioni << condizione;
        valori << valore;
    };
    // The company combo has no "all" entry, so index 0 is a real company here, unlike in the two
    // combos below.
    if (m_comboSocieta->currentIndex() >= 0)
        aggiungi(QStringLiteral("( ID_SOCIETA = ? )"), m_comboSocieta->currentData().toLongLong());
    if (m_comboCausale->currentIndex() > 0)
        aggiungi(QStringLiteral("( ID_CAUSALE = ? )"), m_comboCausale->currentData().toLongLong());
    if (m_comboDeposito->currentIndex() > 0)
        aggiungi(QStringLiteral("( ID_DEPOSITO = ? )"), m_comboDeposito->currentData().toLongLong());
    if (m_chkDal->isChecked())
        aggiungi(QStringLiteral("( DATA_MOVIMENTO >= ? )"), QDateTime(m_dataDal->date(), QTime(0, 0)));
    // The upper limit is midnight of the next day, excluded. With "al" at 31/12/2024 the condition
    // is before 01/01/2025 00:00, so a movement at 15:30 on the 31st is still found.
    if (m_chkAl->isChecked())
        aggiungi(QStringLiteral("( DATA_MOVIMENTO < ? )"),
                 QDateTime(m_dataAl->date().addDays(1), QTime(0, 0)));
    const struct {
        QLineEdit* edit;
        const char* condizione;
    } codici[] = {{m_editClienteCodice, "( CLI_FAT_ID = ? )"},
                  {m_editFornitoreCodice, "( FORN_ID = ? )"},
                  {m_editNumero, "( NUMERO = ? )"}};
    for (const auto& c : codici)
        if (!c.edit->text().trimmed().isEmpty())
            aggiungi(QString::fromLatin1(c.condizione), c.edit->text().trimmed().toLongLong());
    try {
        CRicercaDocumentoVuotiSet rs(GetDatabase());
        rs.m_strFilter = condizioni.join(QStringLiteral(" AND "));
        rs.setFilterParams(valori);
        rs.m_strSort = QStringLiteral("ANNO DESC, NUMERO DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Rows are added in the order of the query. If reading fails halfway, those already added
        // remain.
        for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row)
            GestisciElementoLista(row, rs, true);
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Set after each search that reaches the query, so a column the user had sorted by is not
    // kept.
    m_List.SetSortedColumn(1, 0);
}

int CDlgListaDocumentoVuoto::RigaScelta(UINT icon) {
    const int row = GetListSelectedItem();
    if (row < 0)
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), icon);
    return row;
}

void CDlgListaDocumentoVuoto::OnEventNew() {
    CProcessInserisciMovimentoVuoti process(this, GetDatabase());
    process.SetIdCausale(-1);
    // When the process does not complete, the list is left as it was.
    if (!process.Run())
        return;
    // The new movement goes in at the top without a new search. If it can't be read back there is
    // no new row, and selecting row 0 would mark some other movement.
    if (!GestisciElementoLista(0, process.GetIdMovimentoVuoti(), true))
        return;
    // The old selection is cleared first, because RigaScelta works with the first selected row and
    // an older one could come before this.
    m_List.UnselectAllItems();
    m_List.SelectItem(0, true);
    m_List.EnsureVisible(0, false);
}

void CDlgListaDocumentoVuoto::OnEventUpdate() {
    const int row = RigaScelta(MB_ICONEXCLAMATION);
    if (row < 0)
        return;
    CDlgDocumentoVuoto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    if (dlg.DoModal() != IDOK)
        return;
    // The row is read again from the database, not copied from the dialog. The result is not
    // needed: if the record is not found, the row keeps its old texts.
    GestisciElementoLista(row, dlg.GetId(), false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaDocumentoVuoto::OnEventView() {
    // Without a selection there is no movement to show.
    const int row = RigaScelta(MB_ICONEXCLAMATION);
    if (row < 0)
        return;
    CDlgDocumentoVuoto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    // The result is ignored because viewing leaves nothing to refresh.
    dlg.DoModal();
}

void CDlgListaDocumentoVuoto::OnEventDelete() {
    const int row = RigaScelta(MB_ICONEXCLAMATION);
    if (row < 0)
        return;
    // Elimina gets the ID plus the causal and number as the list shows them, so the number arrives
    // padded, such as "0007". The row goes only when it returns true.
    if (ContainerMovementDelete::Elimina(this, GetDatabase(), long(m_List.GetItemData(row, 0)),
                                         m_List.GetItemText(row, 2), m_List.GetItemText(row, 1)))
        m_List.DeleteItem(row);
}

void CDlgListaDocumentoVuoto::OnEventSelect() {
    const int row = GetListSelectedItem();
    // With no row selected the ID goes back to -1, so GetId can't return a choice from an earlier
    // call.
    m_lId = row < 0 ? -1 : long(m_List.GetItemData(row, 0));
}

void CDlgListaDocumentoVuoto::NomeAzienda(QLineEdit* code, QLineEdit* name) {
    // Cleared before the lookup, so an empty or unknown code, or a failed query, leaves no name
    // from the previous code. The lookup is by ID alone and does not check whether the company is
    // a customer or a supplier.
    name->clear();
    const QString testo = code->text().trimmed();
    if (testo.isEmpty())
        return;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
        q.Open({testo.toLongLong()});
        if (q.Next())
            name->setText(q.Value(0).toString());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CDlgListaDocumentoVuoto::SceltaAzienda(int relation, QLineEdit* code) {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(relation);
    // Only the code is written; its change signal then calls NomeAzienda to fill in the name. A
    // cancelled dialog or an ID that is not positive leaves the filter as it was.
    if (dlg.DoModal() == IDOK && dlg.GetId() > 0)
        code->setText(QString::number(dlg.GetId()));
}

void CDlgListaDocumentoVuoto::OnLdocvuotiClienteCancella() {
    // If there was a code, clearing it already empties the name through the change handler; when
    // the code is empty no signal is emitted, and the next line still clears the name.
    m_editClienteCodice->clear();
    m_editClienteNome->clear();
}

void CDlgListaDocumentoVuoto::OnChangeLdocvuotiClienteCodice() {
    NomeAzienda(m_editClienteCodice, m_editClienteNome);
}

void CDlgListaDocumentoVuoto::OnLdocvuotiClienteLista() {
    // The customer field passes relation 1 and the supplier field 2, so the number and the edit
    // must be kept in step.
    SceltaAzienda(1, m_editClienteCodice);
}

void CDlgListaDocumentoVuoto::OnLdocvuotiFornitoreCancella() {
    m_editFornitoreCodice->clear();
    m_editFornitoreNome->clear();
}

void CDlgListaDocumentoVuoto::OnChangeLdocvuotiFornitoreCodice() {
    NomeAzienda(m_editFornitoreCodice, m_editFornitoreNome);
}

void CDlgListaDocumentoVuoto::OnLdocvuotiFornitoreLista() {
    SceltaAzienda(2, m_editFornitoreCodice);
}

// Each action carries its command number as data, and OnEventPrint acts on that number, not on the
// text. The closing entry has 0, the same value used when the menu is dismissed.
QMenu* CDlgListaDocumentoVuoto::NuovoMenuStampa(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Stampa la lista"))->setData(int(ID_STAMPA_LISTA));
    menu->addAction(QStringLiteral("Stampa il movimento"))->setData(int(ID_STAMPA_MOVIMENTO));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0);
    return menu;
}

void CDlgListaDocumentoVuoto::OnEventPrint() {
    auto* button = qobject_cast<QPushButton*>(CDialogItem::Find(this, IDC_PRINT));
    // The dialog is the menu's parent, but the unique_ptr deletes it when this call ends;
    // otherwise each print would leave one more menu in the dialog. Deleting a child removes it
    // from its parent, so it is not freed twice.
    std::unique_ptr<QMenu> menu(NuovoMenuStampa(this));
    if (button)
        button->setDown(true);
    // exec blocks until the menu closes and returns null if nothing was chosen. The menu opens
    // under the print button, kept pressed meanwhile, or at the mouse position when there is no
    // button.
    QAction* scelta = menu->exec(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    if (button)
        button->setDown(false);
    const int comando = scelta ? scelta->data().toInt() : 0;
    if (comando == ID_STAMPA_LISTA)
        OnLdocvuotiStampaLista();
    else if (comando == ID_STAMPA_MOVIMENTO)
        OnLdocvuotiStampaMovimento();
}

void CDlgListaDocumentoVuoto::OnLdocvuotiStampaLista() {
    m_List.Print(1);
}

void CDlgListaDocumentoVuoto::OnLdocvuotiStampaMovimento() {
    const int row = RigaScelta(MB_ICONINFORMATION);
    if (row < 0)
        return;
    // The movement is not printed here: a request with its document ID is posted, and the section
    // and operation numbers tell the receiver what to do, so they must agree with what it expects.
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(17),
                                static_cast<CDorvoRequest::eOperation>(157),
                                DWORD(m_List.GetItemData(row, 0)), 0, QString());
    CDorvoRequestEvent::Post(&request);
}
