/*
 * Runs the fashion cart, where rows of one garment at one price are edited as a group.
 * EditorSuCapo selects the matching rows, copies them into a set and opens the editor on it, for
 * both viewing and editing. After an accepted edit, ModificaRiga deletes that selection and
 * inserts the editor's lines, so the selection is state shared between the two methods. Fashion
 * versions of the line, set and process objects replace the warehouse ones.
 */
#include "warehouse/documents/CChildDlgCarrelloModa.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoModaDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloModa.h"
#include "warehouse/documents/IDlgVoceDocumento.h"

IMPLEMENT_DYNAMIC(CChildDlgCarrelloModa, CChildDlgCarrelloMagazzino)

namespace fashion_cart {

const CDomainVoceDocumentoModa* capo(const CDomainVoceDocumento& v) {
    // Null for a reference line and also for a line that is not of the fashion class, so callers
    // must test the result.
    return v.Get_TIPO() == QLatin1String("R") ? nullptr : dynamic_cast<const CDomainVoceDocumentoModa*>(&v);
}

std::function<QString(const CDomainVoceDocumento&)> diCapo(QString (*f)(const CDomainVoceDocumentoModa&)) {
    return [f](const CDomainVoceDocumento& v) {
        const CDomainVoceDocumentoModa* m = capo(v);
        return m ? f(*m) : QString();
    };
}

// One garment at one price: article, price, VAT rate and discounts.
bool stessoCapo(const CDomainVoceDocumento& a, const CDomainVoceDocumento& b) {
    // Only the second line's type is checked; the caller has to make sure the first is an article
    // too. Size and colour are left out, so they may differ within a group.
    return b.Get_TIPO() == QLatin1String("A") && a.Get_ID_ARTICOLO() == b.Get_ID_ARTICOLO() &&
           a.Get_PREZZO_PZ() == b.Get_PREZZO_PZ() && a.Get_ALIQUOTA_IVA() == b.Get_ALIQUOTA_IVA() &&
           a.Get_SCONTO1() == b.Get_SCONTO1() && a.Get_SCONTO2() == b.Get_SCONTO2() &&
           a.Get_SCONTO3() == b.Get_SCONTO3() && a.Get_SCONTO4() == b.Get_SCONTO4();
}

} // namespace fashion_cart

CChildDlgCarrelloModa::CChildDlgCarrelloModa(QWidget* parent, CDatabase* database,
                                             CDomainDocumento* documento)
    : CChildDlgCarrelloMagazzino(parent, database, documento) {}

CChildDlgCarrelloModa* CChildDlgCarrelloModa::New(QWidget* parent, CDatabase* database,
                                                  CDomainDocumento* documento) {
    return new CChildDlgCarrelloModa(parent, database, documento);
}

const std::vector<CChildDlgCarrello::SColonna>& CChildDlgCarrelloModa::Colonne() const {
    static const std::vector<SColonna> colonne = [] {
        using fashion_cart::diCapo;
        using M = CDomainVoceDocumentoModa;
        // The three columns below land at indexes 31 to 33, after the 31 warehouse ones.
        std::vector<SColonna> c = ColonneMagazzino();
        c.push_back({QStringLiteral("Sc.Tg."), 25, LVCFMT_LEFT, CDorvoListColumnInfo::eText, true, true,
                     diCapo([](const M& v) { return v.Get_ID_SCALA_TAGLIA(); })});
        c.push_back({QStringLiteral("Tg."), 25, LVCFMT_LEFT, CDorvoListColumnInfo::eText, true, true,
                     diCapo([](const M& v) { return v.Get_ID_TAGLIA(); })});
        c.push_back({QStringLiteral("Col."), 25, LVCFMT_LEFT, CDorvoListColumnInfo::eText, true, true,
                     diCapo([](const M& v) { return v.Get_ID_COLORE(); })});
        return c;
    }();
    return colonne;
}

CDomainVoceDocumento* CChildDlgCarrelloModa::GetNuovaVoceDocumento() {
    return new CDomainVoceDocumentoModa(GetDatabase());
}

CDomainDettaglioDocumento* CChildDlgCarrelloModa::NuoveRighe() const {
    return new CDomainDettaglioDocumentoModa(GetDatabase());
}

CProcessRicercaArticolo* CChildDlgCarrelloModa::NewProcessRicercaArticolo() {
    return new CProcessRicercaArticoloModa(this, GetDatabase());
}

CProcessGeneraVoceDocumentoDaArticolo* CChildDlgCarrelloModa::NewProcessGeneraVoceDocumentoDaArticolo() {
    return new CProcessGeneraVoceDocumentoModaDaArticolo(this, GetDatabase());
}

void CChildDlgCarrelloModa::ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) {
    CChildDlgCarrelloMagazzino::ScriviDatiRiga(riga, voce);
    // The line's RN is kept as item data of the EAN cell, whose text remains the EAN code.
    if (const CDomainVoceDocumentoModa* m = fashion_cart::capo(voce))
        m_List->SetItemData(riga, COL_EAN, DWORD(m->Get_RN()));
}

int CChildDlgCarrelloModa::EditorSuCapo(int riga, IDlgVoceDocumento& editor,
                                        CDomainDettaglioDocumento& righe) {
    // The row must exist: both callers check it first, and the pointer is used below without
    // another test.
    const CDomainVoceDocumento* scelta = GetVoceRiga(riga);
    // Clears any earlier selection, so that only the group is selected when the editor opens.
    m_List->UnselectAllItems();
    for (int i = 0, n = m_List->GetItemCount(); i < n; ++i) {
        // The chosen row joins in any case, even if it is not an article. With three sizes of one
        // article at 50 and a fourth at 45, choosing a row at 50 gathers three rows, provided VAT
        // rate and discounts match.
        const bool insieme = i == riga || (scelta->Get_TIPO() == QLatin1String("A") &&
                                           fashion_cart::stessoCapo(*scelta, *GetVoceRiga(i)));
        if (!insieme)
            continue;
        m_List->SelectItem(i, false);
        // Rows are copied in list order, so the line EditorSuRighe shows first is the topmost of
        // the group, not necessarily the chosen one.
        CDomainVoceDocumento* voce = GetNuovaVoceDocumento();
        CostruisciRigaDallaLista(i, voce);
        righe.Add(voce, false);
        voce->Delete();
    }
    return EditorSuRighe(editor, righe);
}

void CChildDlgCarrelloModa::MostraRiga(int riga) {
    if (!GetVoceRiga(riga))
        return;
    std::unique_ptr<IDlgVoceDocumento> editor = ApriEditor(Editor(), eOperationView);
    if (!editor)
        return;
    std::unique_ptr<CDomainDettaglioDocumento> righe(NuoveRighe());
    // Nothing is written back, but the group stays selected in the list afterwards.
    EditorSuCapo(riga, *editor, *righe);
}

int CChildDlgCarrelloModa::ModificaRiga(int riga) {
    if (!GetVoceRiga(riga))
        return -1;
    std::unique_ptr<IDlgVoceDocumento> editor = ApriEditor(Editor(), eOperationModify);
    if (!editor)
        return -1;
    std::unique_ptr<CDomainDettaglioDocumento> righe(NuoveRighe());
    // Cancelling returns before any deletion, so the rows keep their contents and only the
    // selection has changed.
    if (EditorSuCapo(riga, *editor, *righe) != IDOK)
        return -1;
    // The group gives way to the editor's lines, each inserted where the chosen row stood.
    const int indice = riga;
    // Relies on the selection left by EditorSuCapo to remove the whole group; changing the
    // selection in between would delete other rows.
    EliminaRigheSelezionate(riga);
    std::unique_ptr<CDomainDettaglioDocumento> nuove(NuoveRighe());
    editor->GetRighe(*nuove);
    // With no lines returned, the edit amounts to deleting the group, which is already gone here.
    if (nuove->GetSize() == 0)
        return indice;
    int ultima = indice;
    for (int i = 0; i < nuove->GetSize(); ++i) {
        // Each new line is given the row obtained by the one before it. A line that gets no row
        // leaves that position unchanged for the next.
        const int r = AggiungiRiga(ultima, nuove->GetAt(i), false);
        if (r < 0)
            continue;
        ultima = r;
        // The new rows end up selected, as the old group was.
        m_List->SelectItem(r, false);
    }
    return ultima;
}
