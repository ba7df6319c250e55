#pragma once
// "Esportazione report": the format (HTML, CSV, PDF) and the file a report is exported to.
// OK needs both; changing the format empties the file.
#include "framework/dialogs/CDorvoDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgReportExport : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgReportExport)
public:
    static constexpr UINT IDD = 11000;
    static constexpr int IDC_REPEXP_FORMAT = 11107;
    static constexpr int IDC_REPEXP_FILE = 11108;
    static constexpr int IDC_REPEXP_FILE_BROWSE = 11109;

    explicit CDlgReportExport(QWidget* parent = nullptr);
    ~CDlgReportExport() override;

    // The file in the current folder named after the text (every character but an ASCII
    // letter or digit as "_"), with the extension of the method.
    void SetFileName(const QString& name);
    const QString& GetFileName() const { return m_strFileName; }
    // 0 HTML, 1 CSV, 2 PDF; -1 none chosen.
    int GetExportMethod() const { return m_nExportMethod; }
    void SetExportMethod(int method) { m_nExportMethod = method; }

    QComboBox* GetFormatCombo() const { return m_comboFormat; }
    QLineEdit* GetFileEdit() const { return m_editFile; }
    QPushButton* GetBrowseButton() const { return m_buttonBrowse; }

    // The save dialog of the browse button; the file chosen (empty when cancelled).
    virtual QString AskFileName(const QString& filter, const QString& suffix);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnEventOK() override;
    void OnRepexpFileBrowse();
    void OnSelchangeRepexpFormat();

private:
    QString m_strFileName;
    int m_nExportMethod = 2;
    QComboBox* m_comboFormat;
    QLineEdit* m_editFile;
    QPushButton* m_buttonBrowse;
};
