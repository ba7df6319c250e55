// The view openers of the application object: each opens its management or search window
// through the template of its view, with the document's fields and the window's title. The
// partner explorers, the contacts tree and the partner card bring an open window with the
// same title forward instead of opening another.
#include "CDorvoMDIApp.h"
#include "CMainFrame.h"
#include "CShellDocuments.h"
#include "core/CAziendaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Looks the connection up at every call, so the documents and the partner query below share the
// application's one database instead of keeping a pointer of their own.
CDatabase* applicationDatabase() {
    return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
}

// The template numbers of the views.
enum ETemplate : int {
    // Each value is the template's position in the registration order, counted from 1, and goes
    // unchanged to GetDocTemplate and OpenDocTemplate. A change in that order has to be repeated
    // here, or an opener shows another view.
    kPartitaDoppia = 1,
    kComande = 2,
    kPagamenti = 3,
    kGiornaleErogatori = 4,
    kGiornaleCassa = 5,
    kCampagne = 6,
    kScadenzari = 8,
    kScadenze = 9,
    kVuoti = 10,
    kRicercaContatti = 11,
    kAlberoContatti = 12,
    kSettori = 14,
    kGeografia = 15,
    kEsploraAziende = 16,
    kRicercaAzienda = 17,
    kMovimentiCarburante = 18,
    kDocumenti = 19,
    kSchedaAzienda = 20,
};

// The partner kind on a partner search or explorer document, also as its module code (the
// views of the module libraries read it there).
std::function<bool(CDorvoDocument*)> tipoAzienda(long kind) {
    // The kind is captured by value, so the function stays valid after the opener's argument is
    // gone. False means the document is of another class, and OpenView then closes it.
    return [kind](CDorvoDocument* document) {
        auto* doc = dynamic_cast<CDocRicercaAzienda*>(document);
        if (doc) {
            doc->SetTipoAzienda(kind);
            doc->SetModulo(kind);
        }
        return doc != nullptr;
    };
}

} // namespace

// Kinds other than 4 and 5 get an empty title.
QString CDorvoMDIApp::TitoloMovimentiCarburante(long kind) {
    if (kind == 4)
        return QStringLiteral("Gestione movimenti carburante");
    if (kind == 5)
        return QStringLiteral("Gestione movimenti lubrificanti");
    return QString();
}

QString CDorvoMDIApp::TitoloRicercaAzienda(long kind) {
    if (kind == 1)
        return QStringLiteral("Ricerca cliente");
    if (kind == 2)
        return QStringLiteral("Ricerca fornitore");
    return QStringLiteral("Ricerca soggetto");
}

// OpenView compares this text to find a window to reuse. The geographic and sector explorers add
// their own suffix to it, which keeps the three explorers of one kind apart.
QString CDorvoMDIApp::TitoloEsplora(long kind) {
    if (kind == 1)
        return QStringLiteral("Esplora clienti");
    if (kind == 2)
        return QStringLiteral("Esplora fornitori");
    return QStringLiteral("Esplora soggetti");
}

QString CDorvoMDIApp::TitoloSchedaAzienda(long tipoRapporto, long idAzienda, const QString& ragioneSociale) {
    QString format;
    switch (tipoRapporto) {
    case 1:
        format = QStringLiteral("Cliente: %1 - %2");
        break;
    case 2:
        format = QStringLiteral("Fornitore: %1 - %2");
        break;
    case 3:
        format = QStringLiteral("Cliente/Fornitore: %1 - %2");
        break;
    default:
        format = QStringLiteral("Soggetto: %1 - %2");
        break;
    }
    // The number is filled in first and the name last, so a "%1" inside a partner's name stays as
    // it is. Type 1 with number 42 and name X gives "Cliente: 42 - X".
    return format.arg(idAzienda).arg(ragioneSociale);
}

// The setup runs in a fixed order: database, fields, title, then the first update of the frame. An
// empty setField means that the view needs no field of its own.
void CDorvoMDIApp::OpenView(int number, const QString& title, const std::function<bool(CDorvoDocument*)>& setField,
                            bool reuse) {
    // The title is the only key of the search. A window found this way just comes forward: no
    // document is made, and setField is not run on it. Without a main frame the search is skipped.
    if (reuse && m_pFrame) {
        QMdiArea* area = m_pFrame->GetMdiArea();
        for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
            if (window->windowTitle() == title) {
                area->setActiveSubWindow(window);
                return;
            }
        }
    }
    // Kept because the template, not the document, is asked for the frame's first update at the
    // end.
    CMultiDocTemplateEx* docTemplate = GetDocTemplate(number);
    // OpenDocTemplate gives the user its own message when it returns null, so none is added here.
    CDorvoDocument* document = OpenDocTemplate(number);
    if (!document)
        return;
    document->SetDatabase(applicationDatabase());
    if (setField && !setField(document)) {
        // A document of another class than the view reads: nothing is shown.
        document->OnCloseDocument();
        return;
    }
    document->SetTitle(title);
    // This comes last so that the views find the database, the fields and the title in place at
    // their first update.
    docTemplate->InitialUpdateFrame();
}

void CDorvoMDIApp::OpenGestioneDocumenti(long moduleCode) {
    OpenView(kDocumenti, QStringLiteral("Gestione documenti"),
             [moduleCode](CDorvoDocument* document) {
                 // SetModulo is called on the base document, so no cast is needed and the function
                 // cannot refuse the document.
                 document->SetModulo(moduleCode);
                 return true;
             },
             false);
}

void CDorvoMDIApp::OpenGestioneMovimentiCarburante(long kind) {
    OpenView(kMovimentiCarburante, TitoloMovimentiCarburante(kind), {}, false);
}

void CDorvoMDIApp::OpenGestioneCampagne() { OpenView(kCampagne, QStringLiteral("Gestione campagne"), {}, false); }

void CDorvoMDIApp::OpenGestioneComande() { OpenView(kComande, QStringLiteral("Gestione comande"), {}, false); }

void CDorvoMDIApp::OpenGestionePartitaDoppia() {
    OpenView(kPartitaDoppia, QStringLiteral("Gestione registrazioni in partita doppia"), {}, false);
}

void CDorvoMDIApp::OpenGestioneMovimentiVuoti() {
    OpenView(kVuoti, QStringLiteral("Gestione movimenti vuoti"), {}, false);
}

void CDorvoMDIApp::OpenRicercaAzienda(long kind) {
    // A search window is not reused: each call opens another one, even for the same kind.
    OpenView(kRicercaAzienda, TitoloRicercaAzienda(kind), tipoAzienda(kind), false);
}

void CDorvoMDIApp::OpenRicercaContatti() { OpenView(kRicercaContatti, QStringLiteral("Ricerca contatti"), {}, false); }

void CDorvoMDIApp::OpenEsploraAziende(long kind) {
    OpenView(kEsploraAziende, TitoloEsplora(kind), tipoAzienda(kind), true);
}

void CDorvoMDIApp::OpenEsploraGeografia(long kind) {
    // For kind 1 the title is "Esplora clienti geograficamente", so an open plain explorer of the
    // customers is not taken for this one.
    OpenView(kGeografia, TitoloEsplora(kind) + QStringLiteral(" geograficamente"), tipoAzienda(kind), true);
}

void CDorvoMDIApp::OpenAlberoContatti() {
    OpenView(kAlberoContatti, QStringLiteral("Albero dei contatti"), {}, true);
}

void CDorvoMDIApp::OpenEsploraSettori(long kind) {
    OpenView(kSettori, TitoloEsplora(kind) + QStringLiteral(" settorialmente"), tipoAzienda(kind), true);
}

// The partner is read before the window is opened, because the title needs its relation type and
// name. As the title also holds the ID, two partners of the same name get separate cards, while a
// second call for an unchanged partner finds the open one.
void CDorvoMDIApp::OpenSchedaAzienda(long idAzienda) {
    QString title;
    try {
        CAziendaSet set(applicationDatabase());
        // The ID is bound to the placeholder, not written into the filter text.
        set.m_strFilter = QStringLiteral("ID = ?");
        set.addFilterParam(qlonglong(idAzienda));
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The ID may come from a list read earlier, so the row can be gone by now. The user is
        // told and no card opens.
        if (set.IsEOF()) {
            set.Close();
            AfxMessageBox(QStringLiteral("Soggetto non più presente nella base dati."), MB_ICONWARNING);
            return;
        }
        title = TitoloSchedaAzienda(set.m_F_TIPO_RAPPORTO, idAzienda, set.m_RAGIONESOCIALE);
        // The title is complete, so the recordset is closed before the window starts its own
        // reading.
        set.Close();
    } catch (const CDBException& e) {
        // Only the reading of the partner is covered here. An exception raised while the window
        // opens goes on to the caller.
        CMessageBoxUtility::AfxMessageBox(m_pMainWnd, e);
        return;
    }
    OpenView(kSchedaAzienda, title,
             [idAzienda](CDorvoDocument* document) {
                 auto* doc = dynamic_cast<CDocAzienda*>(document);
                 if (doc) {
                     // Also as the module code, where the card of the partner library reads it.
                     doc->SetIdAzienda(idAzienda);
                     doc->SetModulo(idAzienda);
                 }
                 return doc != nullptr;
             },
             true);
}

void CDorvoMDIApp::OpenGestionePagamenti() { OpenView(kPagamenti, QStringLiteral("Gestione pagamenti"), {}, false); }

void CDorvoMDIApp::OpenGestioneScadenzari() {
    OpenView(kScadenzari, QStringLiteral("Gestione scadenzari"), {}, false);
}

void CDorvoMDIApp::OpenGestioneGiornaleCassa() {
    OpenView(kGiornaleCassa, QStringLiteral("Gestione giornale cassa"), {}, false);
}

void CDorvoMDIApp::OpenGestioneGiornaleErogatori() {
    OpenView(kGiornaleErogatori, QStringLiteral("Gestione giornale erogatori"), {}, false);
}

void CDorvoMDIApp::OpenGestioneScadenze() { OpenView(kScadenze, QStringLiteral("Gestione scadenze"), {}, false); }
