#pragma once
// The card's "Dimensioni" page: pieces per package, duty, electrical-waste contribution,
// density, sizes, weights and volumes of the article and of its package, with a volume
// calculator. It edits the card's article in place and writes nothing itself.
#include "framework/dialogs/CDorvoChildDialog.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDomainArticolo;
class Decimal;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CChildArticoloDimensioni : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildArticoloDimensioni)
public:
    CChildArticoloDimensioni(QWidget* parent, CDatabase* database);
    ~CChildArticoloDimensioni() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    // The card writes the article: nothing to store here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    void OnCalcolaVolumeArticolo();
    void OnCalcolaVolumeConfezione();
    void OnGestisciDensita();

    QLineEdit* m_editPezziConfezione;
    QCheckBox* m_checkGestisciDensita;
    CDecimalNumEdit* m_editDensita;
    CDecimalPercentageEdit* m_editDazio;
    CDecimalCurrencyEdit* m_editRaee;
    CDecimalNumEdit* m_editArtLunghezza;
    CDecimalNumEdit* m_editArtLarghezza;
    CDecimalNumEdit* m_editArtAltezza;
    CDecimalNumEdit* m_editArtPeso;
    CDecimalNumEdit* m_editArtVolume;
    QPushButton* m_btnVolumeArticolo;
    CDecimalNumEdit* m_editConfLunghezza;
    CDecimalNumEdit* m_editConfLarghezza;
    CDecimalNumEdit* m_editConfAltezza;
    CDecimalNumEdit* m_editConfPeso;
    CDecimalNumEdit* m_editConfVolume;
    QPushButton* m_btnVolumeConfezione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // A number edit and a Decimal both ways; a refused text stops the exchange with its message.
    static void ScambiaDecimale(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value);
    CDomainArticolo* m_pArticolo = nullptr;
    bool m_bDensita = false; // the density row is shown
};
