/*
 * Shows a cart in which an article row and the non-article rows below it form one group, a dish
 * with its variants. Row order is what ties a variant to its dish here, so inserts and deletes
 * must keep the rows of a group together. Showing and editing load the whole group into the
 * editor, and deleting a dish takes its variants along. An edit runs from the selected and copied
 * rows through the dialog to a delete of that selection and an insert of the editor's lines in its
 * place.
 */
#include "warehouse/documents/CChildDlgCarrelloComanda.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CChildDlgCarrelloFatturazione.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/IDlgVoceDocumento.h"

#include <QFont>
#include <QLabel>

IMPLEMENT_DYNAMIC(CChildDlgCarrelloComanda, CChildDlgCarrello)

CChildDlgCarrelloComanda::CChildDlgCarrelloComanda(QWidget* parent, CDatabase* database,
                                                   CDomainDocumento* documento)
    : CChildDlgCarrello(parent, database, documento) {
    m_bShowMoveButtons = false;
    // Needs the six total fields to exist already, so the base constructor must have created them.
    NascondiTotali();
}

CChildDlgCarrelloComanda::~CChildDlgCarrelloComanda() {
    delete m_pFontLista;
}

void CChildDlgCarrelloComanda::NascondiTotali() {
    for (CDecimalCurrencyEdit* edit :
         {m_editImporto, m_editSconto, m_editOmaggio, m_editImponibile, m_editIva, m_editTotale})
        edit->setVisible(false);
    // The captions are found through their buddy, as no member points to them; a label without an
    // amount field as buddy stays visible.
    for (QLabel* etichetta : findChildren<QLabel*>())
        if (qobject_cast<CDecimalCurrencyEdit*>(etichetta->buddy()))
            etichetta->setVisible(false);
}

BOOL CChildDlgCarrelloComanda::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(Template(), parent);
}

CDomainVoceDocumento* CChildDlgCarrelloComanda::GetNuovaVoceDocumento() {
    return new CDomainVoceDocumentoMagazzino(GetDatabase());
}

const std::vector<CChildDlgCarrello::SColonna>& CChildDlgCarrelloComanda::Colonne() const {
    // Built once and shared by every cart of this kind. The numbers in the loop are positions in
    // the invoicing table, while the indexes after it are positions in the new order: c[4] is
    // invoicing column 6, and c[9] and c[10] are columns 4 and 5. AggiornaColonne uses the new
    // positions, so a change of order here must be carried over there.
    static const std::vector<SColonna> colonne = [] {
        const std::vector<SColonna> f = CChildDlgCarrelloFatturazione::ColonneFatturazione();
        std::vector<SColonna> c;
        for (int i : {0, 1, 2, 3, 6, 7, 8, 9, 10, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
            c.push_back(f[size_t(i)]);
        c[0].larghezza = 120;
        c[1].larghezza = 300;
        c[2].larghezza = 50;
        c[4].larghezza = 100; // the quantity, whole in the list's large font ("20,000")
        c[9].titolo = QStringLiteral("Prezzo (i.e.)");
        c[9].larghezza = 120;
        c[10].larghezza = 120;
        return c;
    }();
    return colonne;
}

bool CChildDlgCarrelloComanda::OnEventPreLoad() {
    CChildDlgCarrello::OnEventPreLoad();
    // The font of an earlier load is freed first, so the event can run more than once.
    delete m_pFontLista;
    m_pFontLista = new QFont(font());
    m_pFontLista->setPixelSize(18);
    m_pFontLista->setWeight(QFont::Bold);
    m_List->setFont(*m_pFontLista);
    m_List->SetThumbImageList(20);
    return true;
}

void CChildDlgCarrelloComanda::AggiornaColonne() {
    // The indexes below assume all 24 columns of Colonne; with fewer inserted, nothing is touched.
    if (!m_List || m_List->GetColumnCount() < 24)
        return;
    m_List->SetColumnVisible(10, TRUE);
    for (int c : {3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        m_List->SetColumnVisible(c, FALSE);
}

void CChildDlgCarrelloComanda::CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) {
    CChildDlgCarrello::CostruisciRigaDallaLista(riga, voce);
    // Must come after the base call, which copies the row's line into voce and would overwrite the
    // multiplied quantity: 2 packs of 6 pieces are read back as 12.
    ApplicaConfezione(riga, voce);
}

// --- Groups --------------------------------------------------------------------------------

bool CChildDlgCarrelloComanda::IsArticolo(int riga) const {
    // An untyped line with an article (an order stored before its article lines were typed) is
    // a dish too.
    const CDomainVoceDocumento* voce = GetVoceRiga(riga);
    return voce && (voce->Get_TIPO() == QLatin1String("A") ||
                    (voce->Get_TIPO().trimmed().isEmpty() && !voce->Get_ID_ARTICOLO().trimmed().isEmpty()));
}

// Returns the half-open range of the group around a row: up to the nearest article, then down to
// the next article or the end of the list. With articles at rows 0 and 3 of five rows, row 2 gives
// {0, 3} and row 4 gives {3, 5}. Rows above the first article form a group of their own that
// starts at 0.
std::pair<int, int> CChildDlgCarrelloComanda::Gruppo(int riga) const {
    int inizio = riga;
    while (inizio > 0 && !IsArticolo(inizio))
        --inizio;
    if (!IsArticolo(inizio))
        inizio = 0;
    int fine = inizio + 1;
    const int n = m_List->GetItemCount();
    while (fine < n && !IsArticolo(fine))
        ++fine;
    return {inizio, fine};
}

int CChildDlgCarrelloComanda::EliminaRigheSelezionate(int riga) {
    // A dish goes with the variant lines that follow it.
    std::vector<int> selezionate;
    // The selection is collected before it is extended, so the walk does not run over rows
    // selected by the loop below. With dishes at rows 0 and 3, selecting row 0 deletes rows 0 to
    // 2; a variant selected alone is deleted alone.
    for (int r = m_List->GetNextItem(-1, LVNI_SELECTED); r >= 0; r = m_List->GetNextItem(r, LVNI_SELECTED))
        selezionate.push_back(r);
    const int n = m_List->GetItemCount();
    for (int r : selezionate)
        if (IsArticolo(r))
            for (int v = r + 1; v < n && !IsArticolo(v); ++v)
                m_List->SelectItem(v, false);
    return CChildDlgCarrello::EliminaRigheSelezionate(riga);
}

int CChildDlgCarrelloComanda::AggiungiRiga() {
    std::unique_ptr<IDlgVoceDocumento> editor =
        ApriEditor(CDlgVoceDocumentoRegistry::eComanda, eOperationInsert);
    if (!editor)
        return -1;
    editor->SetCodice(m_strCodice);
    if (m_bModalitaCarrello && !m_strCodice.isEmpty())
        editor->LockSelezCodArticolo(1);
    if (editor->DoModal() != IDOK)
        return -1;
    CDomainDettaglioDocumentoMagazzino righe(GetDatabase());
    editor->GetRighe(righe);
    int ultima = -1;
    for (int i = 0; i < righe.GetSize(); ++i) {
        // Merging stays allowed, so r can be an existing row that took the line in.
        const int r = AggiungiRiga(-1, righe.GetAt(i), false);
        if (r >= 0)
            ultima = r;
    }
    return ultima;
}

// Leaves exactly the rows of the group selected, and ModificaRiga depends on that when it deletes
// the old rows. A refusal by SetRighe is reported as a cancel, so callers then change no line.
int CChildDlgCarrelloComanda::EditorSuGruppo(int riga, IDlgVoceDocumento& editor,
                                             CDomainDettaglioDocumento& righe) {
    const auto [inizio, fine] = Gruppo(riga);
    m_List->UnselectAllItems();
    for (int i = inizio; i < fine; ++i) {
        m_List->SelectItem(i, false);
        CDomainVoceDocumento* voce = GetNuovaVoceDocumento();
        CostruisciRigaDallaLista(i, voce);
        righe.Add(voce, false);
        // The line from GetNuovaVoceDocumento belongs to this method, which must free it on each
        // pass.
        voce->Delete();
    }
    if (!editor.SetRighe(&righe))
        return IDCANCEL;
    return editor.DoModal();
}

void CChildDlgCarrelloComanda::MostraRiga(int riga) {
    if (!GetVoceRiga(riga))
        return;
    std::unique_ptr<IDlgVoceDocumento> editor =
        ApriEditor(CDlgVoceDocumentoRegistry::eComanda, eOperationView);
    if (!editor)
        return;
    CDomainDettaglioDocumentoMagazzino righe(GetDatabase());
    // The result is ignored and righe is dropped, so nothing from the viewer reaches the rows.
    EditorSuGruppo(riga, *editor, righe);
}

int CChildDlgCarrelloComanda::ModificaRiga(int riga) {
    if (!GetVoceRiga(riga))
        return -1;
    std::unique_ptr<IDlgVoceDocumento> editor =
        ApriEditor(CDlgVoceDocumentoRegistry::eComanda, eOperationModify);
    if (!editor)
        return -1;
    CDomainDettaglioDocumentoMagazzino righe(GetDatabase());
    if (EditorSuGruppo(riga, *editor, righe) != IDOK)
        return -1;
    const int inizio = Gruppo(riga).first;
    // The selected group only, never the rows after it.
    CChildDlgCarrello::EliminaRigheSelezionate(inizio);
    CDomainDettaglioDocumentoMagazzino nuove(GetDatabase());
    editor->GetRighe(nuove);
    // New lines go in from the top of the old group, each below the one before: if rows 3 to 5
    // were deleted, two unmerged lines land at 3 and 4, and variants stay under their dish. A line
    // that is not added leaves the position unchanged.
    int indice = inizio;
    for (int i = 0; i < nuove.GetSize(); ++i) {
        const int r = AggiungiRiga(indice, nuove.GetAt(i), false);
        if (r < 0)
            continue;
        m_List->SelectItem(r, false);
        indice = r + 1;
    }
    return indice;
}
