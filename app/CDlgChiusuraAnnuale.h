#pragma once
// The year-end close's dialog: the company, its site and the year to close, and the options
// of each area's close. The close process fills and reads its fields directly.
#include "framework/dialogs/CDorvoDialog.h"

class QAbstractButton;
class QGroupBox;
class QLineEdit;

class CDlgChiusuraAnnuale : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgChiusuraAnnuale)
public:
    enum EControl {
        IDC_SOCIETA = 152,
        IDC_SOCIETA_SEL = 153,
        IDC_SOCIETA_DESEL = 154,
        IDC_ANNO = 155,
        IDC_SEDE = 156,
        IDC_SEDE_SEL = 157,
        IDC_SEDE_DESEL = 158,
        IDC_RIPORTA_GIACENZE = 304,
        IDC_REIMPOSTA_PROGRESSIVI = 305,
        IDC_AGGIORNA_LETTURA_EROGATORI = 306,
        IDC_RIPORTA_GIACENZE_CISTERNE = 307,
        IDC_RIPORTA_GIACENZE_VUOTI = 308,
        IDC_GRUPPO_MAGAZZINO = 309,
        IDC_GRUPPO_VUOTI = 310,
        IDC_GRUPPO_DISTRIBUTORE = 311,
        IDC_RIGENERA_ANNO_DA_CHIUDERE = 314,
        IDC_RIAPRI_ANNO = 315,
        IDC_RIGENERA_ANNO_DA_APRIRE = 316,
    };

    CDlgChiusuraAnnuale(QWidget* parent, CDatabase* database);
    ~CDlgChiusuraAnnuale() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    void OnSocietaSel();
    void OnSocietaDesel();
    void OnSedeSel();
    void OnSedeDesel();

    QAbstractButton* Check(int id) const;

    // The fields, in the order the close process knows them.
    int m_nAnnoChiusura;
    QString m_strSocieta;
    QString m_strSede;
    int m_nRiportaGiacenzeCisterne = 0;  // 307
    int m_nReimpostaProgressivi = 0;     // 305
    int m_nRiportaGiacenze = 0;          // 304
    int m_nRiportaGiacenzeVuoti = 0;     // 308
    int m_nAggiornaLetturaErogatori = 0; // 306
    int m_nRiapriAnnoGiaChiuso = 0;      // 315
    int m_nRigeneraAnnoDaAprire = 0;     // 316
    int m_nRigeneraAnnoDaChiudere = 0;   // 314
    int m_nSezioneMagazzino = 0;
    int m_nSezioneVuoti = 0;
    int m_nSezioneDistributore = 0;
    int m_nEnableRiportaGiacenzeCisterne = 0;
    int m_nEnableReimpostaProgressivi = 0;
    int m_nEnableRiportaGiacenze = 0;
    int m_nEnableRiportaGiacenzeVuoti = 0;
    int m_nEnableAggiornaLetturaErogatori = 0;
    bool m_bAnnoGiaChiuso = false;
    long m_lIdSocieta;
    long m_lIdSede;

protected:
    // The own company chosen by the user: false when none was chosen.
    virtual bool ScegliSocieta(long& idSocieta, QString& ragioneSociale);
    // A site of the company chosen by the user: false when none was chosen.
    virtual bool ScegliSede(long idSocieta, long& idSede);
    // Whether the year after `anno` is already opened for the company (false when unknown).
    virtual bool AnnoGiaChiuso(long idSocieta, int anno);

private:
    // The site's text ("VIA CAP ZONA "); false on a database error (shown).
    bool LeggiSede(long idSede, QString& text, long* idSocieta = nullptr);
    // The already-closed state and its options after a change of company or year.
    void AggiornaGiaChiuso();
    void MostraGiaChiuso();

    QLineEdit* m_editSocieta;
    QLineEdit* m_editAnno;
    QLineEdit* m_editSede;
    QGroupBox* m_groups[3];
};
