#pragma once
// "Esportazione report": the format (HTML, CSV, PDF) and the file a report is exported to.
// OK needs both; changing the format empties the file. The path typed is taken as the user
// means it ("~" the home folder, a bare name in the folder proposed, the format's extension
// added to a name without one); a path that cannot be written keeps the dialog open and
// says why. The dialog opens in the path, selected, so that what is typed replaces it.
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
    // The absolute file a typed path names, for the format `method`; empty for an empty text.
    QString ResolveFileName(const QString& typed, int method) const;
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
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    void OnRepexpFileBrowse();
    void OnSelchangeRepexpFormat();

private:
    // Why the file cannot be written (the folder missing, a folder named, ...); empty when it can.
    static QString CheckWritable(const QString& path);

    QString m_strFileName;
    // The folder of the proposed file: a bare name typed goes there.
    QString m_strFolder;
    int m_nExportMethod = 2;
    QComboBox* m_comboFormat;
    QLineEdit* m_editFile;
    QPushButton* m_buttonBrowse;
};
