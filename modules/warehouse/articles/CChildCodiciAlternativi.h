#pragma once
// The card's page of the article's alternative codes: a type (how the code is typed and
// validated) and a code per row. Stored through the article inside the card's transaction,
// after checking emptiness, repeated pairs and, when configured, uniqueness among articles.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDomainArticolo;
class CDorvoListEditableCtrl;

class CChildCodiciAlternativi : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildCodiciAlternativi)
public:
    enum TipoCodiceAlternativo { eGenerico = 0, eEAN13, eEAN8, eUPCA, eCode32, eCode32A, eTipoFine };
    enum EColumn { eColTipo = 0, eColCodice = 1 };

    CChildCodiciAlternativi(QWidget* parent, CDatabase* database);
    ~CChildCodiciAlternativi() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    static QString NomeTipo(long tipo);
    // Empty codes are valid for every type.
    static bool IsCodiceValido(const QString& codice, long tipo);
    // What typing keeps of a text in a code cell of the type: digits only (EAN and UPC types,
    // code 32), upper-case letters and digits (code 32 with its "A"), the type's length.
    static QString FiltraDigitato(const QString& testo, long tipo);
    static int LunghezzaMassima(long tipo);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override { return OnEventNew(); }

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl* m_List;

private:
    void AvvisaSeNonValido(const QString& codice, long tipo);
    void Seleziona(int row);

    CDomainArticolo* m_pArticolo = nullptr;
    int m_nCodiceEANUnico = 0;
    int m_nCodiceAlternativoUnico = 0;
};
