/*
 * Gives each of the 24 editor classes its constructor. The constructor looks up the editor-table
 * row filed under the class's own window name and hands that row to AlertEditor, so the classes
 * differ from one another only by their row. The name passed to rowOf must equal the name column
 * of editorRows exactly, because findEditorRow compares with case; a class or row renamed on one
 * side alone would find nothing.
 */
#include "alerts/AlertEditors.h"

namespace alerts {

namespace {

// Returns the row filed under `window`. A missing name stops debug builds at the assertion. Other
// builds get the first table row instead, so the editor always receives a real reference and never
// a null one.
const EditorRow& rowOf(const char* window) {
    const EditorRow* row = findEditorRow(QString::fromLatin1(window));
    Q_ASSERT(row);
    return row ? *row : editorRows().front();
}

} // namespace

// Each constructor passes its own class name spelled exactly as its row spells it, with the same
// mixed case (SMTPalert, SMTPAlert, LogAlert).
CreateServicesSMTPalert::CreateServicesSMTPalert()
    : AlertEditor(rowOf("CreateServicesSMTPalert")) {}
CreatePerfmonSMTPalert::CreatePerfmonSMTPalert() : AlertEditor(rowOf("CreatePerfmonSMTPalert")) {}
CreateSocketSMTPAlert::CreateSocketSMTPAlert() : AlertEditor(rowOf("CreateSocketSMTPAlert")) {}
CreateShareSMTPAlert::CreateShareSMTPAlert() : AlertEditor(rowOf("CreateShareSMTPAlert")) {}
CreatePrinterSMTPAlert::CreatePrinterSMTPAlert() : AlertEditor(rowOf("CreatePrinterSMTPAlert")) {}
CreateProcessSMTPAlert::CreateProcessSMTPAlert() : AlertEditor(rowOf("CreateProcessSMTPAlert")) {}
CreateServicesNETSENDalert::CreateServicesNETSENDalert()
    : AlertEditor(rowOf("CreateServicesNETSENDalert")) {}
CreatePerfmonNETSENDalert::CreatePerfmonNETSENDalert()
    : AlertEditor(rowOf("CreatePerfmonNETSENDalert")) {}
CreateSocketNETSENDAlert::CreateSocketNETSENDAlert()
    : AlertEditor(rowOf("CreateSocketNETSENDAlert")) {}
CreateShareNETSENDAlert::CreateShareNETSENDAlert()
    : AlertEditor(rowOf("CreateShareNETSENDAlert")) {}
CreatePrinterNETSENDAlert::CreatePrinterNETSENDAlert()
    : AlertEditor(rowOf("CreatePrinterNETSENDAlert")) {}
CreateProcessNETSENDAlert::CreateProcessNETSENDAlert()
    : AlertEditor(rowOf("CreateProcessNETSENDAlert")) {}
CreateServicesSCRIPTalert::CreateServicesSCRIPTalert()
    : AlertEditor(rowOf("CreateServicesSCRIPTalert")) {}
CreatePerfmonSCRIPTalert::CreatePerfmonSCRIPTalert()
    : AlertEditor(rowOf("CreatePerfmonSCRIPTalert")) {}
CreateSocketSCRIPTAlert::CreateSocketSCRIPTAlert()
    : AlertEditor(rowOf("CreateSocketSCRIPTAlert")) {}
CreateShareSCRIPTAlert::CreateShareSCRIPTAlert() : AlertEditor(rowOf("CreateShareSCRIPTAlert")) {}
CreatePrinterSCRIPTAlert::CreatePrinterSCRIPTAlert()
    : AlertEditor(rowOf("CreatePrinterSCRIPTAlert")) {}
CreateProcessSCRIPTAlert::CreateProcessSCRIPTAlert()
    : AlertEditor(rowOf("CreateProcessSCRIPTAlert")) {}
CreateServicesLOGalert::CreateServicesLOGalert() : AlertEditor(rowOf("CreateServicesLOGalert")) {}
CreatePerfmonLOGalert::CreatePerfmonLOGalert() : AlertEditor(rowOf("CreatePerfmonLOGalert")) {}
CreateSocketLogAlert::CreateSocketLogAlert() : AlertEditor(rowOf("CreateSocketLogAlert")) {}
CreateShareLogAlert::CreateShareLogAlert() : AlertEditor(rowOf("CreateShareLogAlert")) {}
CreatePrinterLogAlert::CreatePrinterLogAlert() : AlertEditor(rowOf("CreatePrinterLogAlert")) {}
CreateProcessLogAlert::CreateProcessLogAlert() : AlertEditor(rowOf("CreateProcessLogAlert")) {}

} // namespace alerts
