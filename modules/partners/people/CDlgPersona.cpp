/*
 * Edits one person: a CPersonaSet row is loaded into members, exchanged with the controls, checked
 * and written back by insert or update. OnEventPreLoad must run first, since it fills the combos
 * and creates the address pane that OnEventLoad hands the stored street and postal zone.
 * OnEventPostLoad then resolves partner and site and has the pane load. Insert and update share
 * Scrivi, so a new field needs its lines in OnEventLoad, DoDataExchange and Scrivi alike. Site,
 * title and function are held as ids, and 0 or less means none chosen.
 */
#include "partners/people/CDlgPersona.h"

#include "core/CAziendaSet.h"
#include "core/CPersonaSet.h"
#include "core/CSedeCompletaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgListaFunzione.h"
#include "partners/partners/CDlgListaTitolo.h"
#include "partners/partners/CDlgSelInfoAzienda.h"
#include "partners/partners/FormRecordSave.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPersona, CDorvoFormDialog)

namespace {
QLineEdit* PersonaEdit(QWidget* parent, int id, int maxLength, bool readOnly = false) {
    return FormFields::NewEditWithId(parent, id, maxLength, false, readOnly);
}
// The stretch of 1 gives the field the spare width, while the button keeps its own size. The
// layout has no parent yet: the caller must add it to another layout, which then owns it.
QHBoxLayout* WithButton(QWidget* field, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}
} // namespace

// Builds the controls only; nothing is read from the database until the load events. The insertion
// date starts at the current time, so a new person gets today's date unless the user changes it.
CDlgPersona::CDlgPersona(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5447, parent, database), m_dataInserimento(COleDateTime::GetCurrentTime()) {
    setWindowTitle(QStringLiteral("persona"));
    m_editIdAzienda = PersonaEdit(this, 5940, 0, true);
    m_editRagioneSociale = PersonaEdit(this, 5960, 0, true);
    m_editSede = PersonaEdit(this, 5962, 0, true);
    m_btnSede = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnSede, 5872);
    m_editCognome = PersonaEdit(this, 5952, 70);
    m_editNome = PersonaEdit(this, 5953, 50);
    m_comboTitolo = new QComboBox(this);
    CDialogItem::SetID(m_comboTitolo, 5961);
    m_btnTitolo = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnTitolo, 5877);
    m_comboFunzione = new QComboBox(this);
    CDialogItem::SetID(m_comboFunzione, 5965);
    m_btnFunzione = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnFunzione, 5878);
    m_editCodiceFiscale = PersonaEdit(this, 5957, 16);
    m_editPartitaIva = PersonaEdit(this, 5959, 11);
    m_dateInserimento = new QDateTimeEdit(this);
    // Only the day is displayed, although the starting value also holds the time.
    m_dateInserimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateInserimento->setCalendarPopup(true);
    CDialogItem::SetID(m_dateInserimento, 5885);
    m_editCCBancario = PersonaEdit(this, 5956, 50);
    m_editCCPostale = PersonaEdit(this, 5958, 50);
    m_editMobile1 = PersonaEdit(this, 5887, 70);
    m_editMobile2 = PersonaEdit(this, 5888, 70);
    m_editDirettoUfficio = PersonaEdit(this, 5895, 70);
    m_editCasa = PersonaEdit(this, 5892, 70);
    m_editFax = PersonaEdit(this, 5897, 70);
    m_editEmail = PersonaEdit(this, 5955, 100);
    // Only a placeholder: OnEventPreLoad puts the address pane in its place. The minimum height
    // keeps room for it in the layout.
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, 5757);
    m_frameIndirizzo->setMinimumHeight(120);

    auto* layout = new QVBoxLayout(this);
    auto* soggetto = new QGroupBox(QStringLiteral("Soggetto"), this);
    auto* soggettoForm = new QFormLayout(soggetto);
    soggettoForm->addRow(QStringLiteral("Codice"), m_editIdAzienda);
    soggettoForm->addRow(QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    soggettoForm->addRow(QStringLiteral("Sede"), WithButton(m_editSede, m_btnSede));
    layout->addWidget(soggetto);
    auto* grid = new QGridLayout;
    // These tables drive the grid, and their order is the order on screen. The left one fills
    // columns 0 and 1, the right one columns 2 and 3. Only the left loop looks at the button, so a
    // field with a pick button belongs in the left table.
    const struct {
        const char* label;
        QWidget* field;
        QPushButton* button;
    } left[] = {{"Cognome", m_editCognome, nullptr},
                {"Nome", m_editNome, nullptr},
                {"Titolo", m_comboTitolo, m_btnTitolo},
                {"Funzione", m_comboFunzione, m_btnFunzione},
                {"Codice fiscale", m_editCodiceFiscale, nullptr},
                {"Partita IVA", m_editPartitaIva, nullptr},
                {"Data inserimento", m_dateInserimento, nullptr},
                {"CC bancario", m_editCCBancario, nullptr},
                {"CC postale", m_editCCPostale, nullptr}},
      right[] = {{"Telefono mobile 1", m_editMobile1, nullptr},
                 {"Telefono mobile 2", m_editMobile2, nullptr},
                 {"Telefono diretto ufficio", m_editDirettoUfficio, nullptr},
                 {"Telefono casa", m_editCasa, nullptr},
                 {"Fax diretto", m_editFax, nullptr},
                 {"E-mail", m_editEmail, nullptr}};
    int row = 0;
    for (const auto& f : left) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        if (f.button)
            grid->addLayout(WithButton(f.field, f.button), row, 1);
        else
            grid->addWidget(f.field, row, 1);
        ++row;
    }
    // Counting restarts so that the right half begins at the top, beside "Cognome".
    row = 0;
    for (const auto& f : right) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 2);
        grid->addWidget(f.field, row, 3);
        ++row;
    }
    layout->addLayout(grid);
    auto* domicilio = new QGroupBox(QStringLiteral("Indirizzo domicilio"), this);
    (new QVBoxLayout(domicilio))->addWidget(m_frameIndirizzo);
    layout->addWidget(domicilio);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnSede, &QPushButton::clicked, this, [this] { OnPListaSede(); });
    connect(m_btnTitolo, &QPushButton::clicked, this, [this] { OnPListaTitolo(); });
    connect(m_btnFunzione, &QPushButton::clicked, this, [this] { OnPListaFunzione(); });
}

CDlgPersona::~CDlgPersona() = default;

// The table name is put into the SQL text because a name cannot be a bound parameter, so pass only
// fixed names, as the callers do with "TITOLO" and "Funzione". The combo is left with nothing
// selected, and a Seleziona has to follow to show the current id. After a database error it holds
// just the rows read before it.
void CDlgPersona::Riempi(QComboBox* combo, const QString& table) {
    combo->clear();
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open(QStringLiteral("SELECT ID, NOME FROM %1 ORDER BY NOME").arg(table).toUtf8().constData(),
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->addItem(rs.GetString("NOME"), qlonglong(rs.GetLong("ID")));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    combo->setCurrentIndex(-1);
}

// Riempi stores the ids as qlonglong, and the lookup uses the same type so that the variants
// compare equal. An id that is not in the combo gives index -1, which clears the choice; this is
// how -1 shows as empty.
void CDlgPersona::Seleziona(QComboBox* combo, long id) {
    combo->setCurrentIndex(combo->findData(qlonglong(id)));
}

bool CDlgPersona::OnEventPreLoad() {
    Riempi(m_comboTitolo, QStringLiteral("TITOLO"));
    Riempi(m_comboFunzione, QStringLiteral("Funzione"));
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    // Operation and optional flag are set before Create, so the pane already knows them when it is
    // built.
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->SetObbligatorio(false);
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    // The pane has taken the frame's place, so the pointer is cleared to keep anyone from using
    // the placeholder again.
    m_frameIndirizzo = nullptr;
    // The colours tell the user which fields may or must be filled, which has no meaning when the
    // record is only viewed.
    const bool colours = GetOperation() != eOperationView;
    for (QWidget* w : {static_cast<QWidget*>(m_editMobile1), static_cast<QWidget*>(m_editMobile2),
                       static_cast<QWidget*>(m_editCasa), static_cast<QWidget*>(m_editDirettoUfficio),
                       static_cast<QWidget*>(m_editFax), static_cast<QWidget*>(m_editNome),
                       static_cast<QWidget*>(m_editEmail), static_cast<QWidget*>(m_editCCBancario),
                       static_cast<QWidget*>(m_editCodiceFiscale), static_cast<QWidget*>(m_editCCPostale),
                       static_cast<QWidget*>(m_editPartitaIva)})
        PartnerFormUi::PaintOptional(w, colours);
    PartnerFormUi::PaintMandatoryChoice(m_comboTitolo, colours);
    PartnerFormUi::PaintMandatoryChoice(m_comboFunzione, colours);
    return true;
}

bool CDlgPersona::OnEventLoad() {
    // A new person has no row to read: the members keep their defaults and whatever the caller set
    // beforehand, such as the site from SetSede.
    if (m_lId <= 0)
        return true;
    try {
        CPersonaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // One to modify or show deleted meanwhile from another workstation never opens.
        if (rs.IsEOF())
            return !(GetOperation() == eOperationModify || GetOperation() == eOperationView);
        m_strCognome = rs.m_COGNOME;
        m_strNome = rs.m_NOME;
        m_strCodiceFiscale = rs.m_CODICEFISCALE;
        m_strPartitaIva = rs.m_PARTITAIVA;
        // A null date leaves the current time set by the constructor.
        if (!rs.IsFieldNull(&rs.m_DATAINSERIMENTO))
            m_dataInserimento = COleDateTime(ToQDateTime(rs.m_DATAINSERIMENTO));
        m_strCCBancario = rs.m_CCBANCARIO;
        m_strCCPostale = rs.m_CCPOSTALE;
        m_strMobile1 = rs.m_TELEFONOMOBILE1;
        m_strMobile2 = rs.m_TELEFONOMOBILE2;
        m_strDirettoUfficio = rs.m_TELEFONODIRETTOUFFICIO;
        m_strCasa = rs.m_TELEFONOCASA;
        m_strFax = rs.m_RECAPITOGENERICO;
        // The fax description, the curriculum and the notes have no control on this form. They are
        // carried in members so that Scrivi puts them back unchanged instead of blanking them on
        // an update.
        m_strDescrizioneFax = rs.m_DESCRIZIONERECAPITOGENERICO;
        m_strEmail = rs.m_EMAIL;
        m_strCurriculum = rs.m_CURRICULUM;
        m_strNote = rs.m_NOTE;
        // A null reference becomes -1, the form's value for none chosen: the combos show it as
        // empty and OnEventCheckFields refuses it.
        m_lIdSede = rs.IsFieldNull(&rs.m_IDSEDE) ? -1 : rs.m_IDSEDE;
        m_lIdTitolo = rs.IsFieldNull(&rs.m_IDTITOLO) ? -1 : rs.m_IDTITOLO;
        m_lIdFunzione = rs.IsFieldNull(&rs.m_IDFUNZIONE) ? -1 : rs.m_IDFUNZIONE;
        // The pane gets only the raw street and zone id here; its own Load follows in
        // OnEventPostLoad, so these must be set by then.
        m_pIndirizzo->SetVia(rs.m_VIAABITAZIONE);
        m_pIndirizzo->SetZonaPostaleId(rs.IsFieldNull(&rs.m_IDZONAPOSTALE) ? -1 : rs.m_IDZONAPOSTALE);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

void CDlgPersona::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCognome, m_strCognome);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_DateTimeCtrl(pDX, m_dateInserimento, m_dataInserimento);
    DDX_Text(pDX, m_editCCBancario, m_strCCBancario);
    DDX_Text(pDX, m_editCCPostale, m_strCCPostale);
    DDX_Text(pDX, m_editMobile1, m_strMobile1);
    DDX_Text(pDX, m_editMobile2, m_strMobile2);
    DDX_Text(pDX, m_editDirettoUfficio, m_strDirettoUfficio);
    DDX_Text(pDX, m_editCasa, m_strCasa);
    DDX_Text(pDX, m_editFax, m_strFax);
    DDX_Text(pDX, m_editEmail, m_strEmail);
    // The combos are exchanged by hand because the record needs the id kept as item data, not the
    // text or the position. With an item of id 12 selected the member becomes 12; with index -1 it
    // becomes -1.
    if (pDX->m_bSaveAndValidate) {
        m_lIdTitolo =
            m_comboTitolo->currentIndex() < 0 ? -1 : long(m_comboTitolo->currentData().toLongLong());
        m_lIdFunzione =
            m_comboFunzione->currentIndex() < 0 ? -1 : long(m_comboFunzione->currentData().toLongLong());
    } else {
        Seleziona(m_comboTitolo, m_lIdTitolo);
        Seleziona(m_comboFunzione, m_lIdFunzione);
    }
    // The pane exists only after OnEventPreLoad, so an earlier exchange has to pass it by.
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

// A database error in LoadSede is reported there and does not keep the form from opening.
bool CDlgPersona::OnEventPostLoad() {
    if (LoadSede())
        Seleziona(m_comboTitolo, m_lIdTitolo);
    m_pIndirizzo->Load();
    return true;
}

// Works out partner and site from the two ids. Say site 7 belongs to partner 3: with no partner
// set, partner 3 is adopted with its name; with partner 5 set, the site is dropped to -1 and its
// text stays empty. Both texts are cleared first, so an id that finds no row shows a blank, and a
// name given through SetAziendaRagioneSociale is replaced by the stored one.
bool CDlgPersona::LoadSede() {
    m_strRagioneSociale.clear();
    m_strSede.clear();
    try {
        if (m_lIdAzienda > 0) {
            CAziendaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_lIdAzienda));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF())
                m_strRagioneSociale = rs.m_RAGIONESOCIALE;
        }
        if (m_lIdSede > 0) {
            CSedeCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("( ID = ? )");
            rs.addFilterParam(qlonglong(m_lIdSede));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                // The partner has to be adopted before the comparison below; otherwise an unset
                // partner would differ from the site's and the site would be dropped.
                if (m_lIdAzienda <= 0) {
                    m_lIdAzienda = rs.m_IDAZIENDA;
                    m_strRagioneSociale = rs.m_RAGIONESOCIALE;
                }
                if (m_lIdAzienda != rs.m_IDAZIENDA) {
                    // A site of another partner is dropped, so that saving asks for one.
                    m_lIdSede = -1;
                } else {
                    m_lIdSede = rs.m_ID;
                    // Type "T", street "V", postcode "C", zone "Z" and province "P" give "T: V C Z
                    // (P)". All texts go into one arg call, so a "%1" inside a stored text is not
                    // taken for a placeholder.
                    m_strSede = QStringLiteral("%1: %2 %3 %4 (%5)")
                                    .arg(rs.m_NOMETIPOSEDE, rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE,
                                         rs.m_SIGLAPROVINCIA);
                }
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // These read-only fields are not part of DoDataExchange, so they are written directly. After
    // an error this is skipped and they keep their former texts.
    m_editIdAzienda->setText(QString::number(m_lIdAzienda));
    m_editRagioneSociale->setText(m_strRagioneSociale);
    m_editSede->setText(m_strSede);
    return true;
}

// Looks at the members, not the controls, so the exchange must have saved the controls first. It
// stops at the first missing item, in the order surname, site, title, function, and moves the
// focus there. The other fields may stay empty.
bool CDlgPersona::OnEventCheckFields() {
    if (m_strCognome.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire il cognome per la persona"),
                      MB_OK | MB_ICONEXCLAMATION);
        m_editCognome->setFocus();
        return false;
    }
    if (m_lIdSede <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la sede per la persona"),
                      MB_OK | MB_ICONEXCLAMATION);
        // The site's text field is read-only, so the focus goes to the button that picks one.
        m_btnSede->setFocus();
        return false;
    }
    if (m_lIdTitolo <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire il titolo per la persona"),
                      MB_OK | MB_ICONEXCLAMATION);
        m_comboTitolo->setFocus();
        // The list drops down only on a visible form; a check run while the form is hidden must
        // not open a popup.
        if (isVisible())
            m_comboTitolo->showPopup();
        return false;
    }
    if (m_lIdFunzione <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la funzione per la persona"),
                      MB_OK | MB_ICONEXCLAMATION);
        m_comboFunzione->setFocus();
        if (isVisible())
            m_comboFunzione->showPopup();
        return false;
    }
    return true;
}

// The counterpart of OnEventLoad, for both insert and update. Title, site and function are written
// without a null case, so it relies on OnEventCheckFields having required ids above 0. It also
// uses the address pane unchecked, so OnEventPreLoad must have run.
void CDlgPersona::Scrivi(CPersonaSet& rs) const {
    rs.m_COGNOME = m_strCognome;
    rs.m_NOME = m_strNome;
    rs.m_CODICEFISCALE = m_strCodiceFiscale;
    rs.m_PARTITAIVA = m_strPartitaIva;
    rs.m_DATAINSERIMENTO = ToTimestampStruct(m_dataInserimento.ToQDateTime());
    rs.m_CCBANCARIO = m_strCCBancario;
    rs.m_CCPOSTALE = m_strCCPostale;
    rs.m_VIAABITAZIONE = m_pIndirizzo->GetVia();
    // An address without a postal zone is stored as null, which OnEventLoad turns back into -1.
    if (m_pIndirizzo->GetZonaPostaleId() > 0)
        rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
    else
        rs.SetFieldNull(&rs.m_IDZONAPOSTALE);
    rs.m_TELEFONOMOBILE1 = m_strMobile1;
    rs.m_TELEFONOMOBILE2 = m_strMobile2;
    rs.m_TELEFONODIRETTOUFFICIO = m_strDirettoUfficio;
    rs.m_TELEFONOCASA = m_strCasa;
    rs.m_RECAPITOGENERICO = m_strFax;
    rs.m_DESCRIZIONERECAPITOGENERICO = m_strDescrizioneFax;
    rs.m_EMAIL = m_strEmail;
    rs.m_CURRICULUM = m_strCurriculum;
    rs.m_NOTE = m_strNote;
    rs.m_IDTITOLO = m_lIdTitolo;
    rs.m_IDSEDE = m_lIdSede;
    rs.m_IDFUNZIONE = m_lIdFunzione;
}

// Scrivi is handed over as the field writer, so a new row gets the same columns as an updated one;
// only the sequence name is particular to the insert.
bool CDlgPersona::OnEventNew() {
    return InsertFormRecord<CPersonaSet>(*this, QStringLiteral("GET_ID_PERSONA"), m_lId,
                                         [this](CPersonaSet& rs) { Scrivi(rs); });
}

bool CDlgPersona::OnEventUpdate() {
    // A row deleted by another user meanwhile is reported; the form stays.
    return UpdateFormRecord<CPersonaSet>(*this, m_lId, [this](CPersonaSet& rs) { Scrivi(rs); });
}

// The picker starts from the current partner, and only the site id is taken back. LoadSede then
// checks it against the partner, or adopts the site's partner if none is set. Cancelling changes
// nothing.
void CDlgPersona::OnPListaSede() {
    CDlgSelInfoAzienda dlg(this, GetDatabase());
    dlg.SetTipoOperazione(3);
    dlg.SetIdAzienda(m_lIdAzienda);
    if (dlg.DoModal() != IDOK)
        return;
    m_lIdSede = dlg.GetIdSede();
    LoadSede();
}

void CDlgPersona::OnPListaTitolo() {
    // The member follows the combo only when the form is saved, so a choice made since then is
    // fetched first; refilling the combo would otherwise lose it.
    m_lIdTitolo = m_comboTitolo->currentIndex() < 0 ? -1 : long(m_comboTitolo->currentData().toLongLong());
    CDlgListaTitolo list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() == IDOK)
        m_lIdTitolo = list.GetId();
    // Refilled even after a cancel, because the titles may have been edited in the list window. If
    // the current one was deleted there, the combo ends up empty.
    Riempi(m_comboTitolo, QStringLiteral("TITOLO"));
    Seleziona(m_comboTitolo, m_lIdTitolo);
}

// Follows the same steps as OnPListaTitolo: keep the unsaved choice, let the list replace it, then
// refill and select again.
void CDlgPersona::OnPListaFunzione() {
    m_lIdFunzione =
        m_comboFunzione->currentIndex() < 0 ? -1 : long(m_comboFunzione->currentData().toLongLong());
    CDlgListaFunzione list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() == IDOK)
        m_lIdFunzione = list.GetId();
    Riempi(m_comboFunzione, QStringLiteral("Funzione"));
    Seleziona(m_comboFunzione, m_lIdFunzione);
}
