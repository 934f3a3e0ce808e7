/*
 * Runs one printer user interface request from an argument list and returns what it did as a
 * PrintUiOutcome. parse turns the arguments into a Request. run then sends /s to serverProperties
 * and every other mode to printerRequest, and both find their target through PrinterQueue, whose
 * error code becomes a failed outcome. Shown pages carry a title and label/value rows read from
 * Win32_Printer through the row tables and value. Every run, failed or not, is then written to the
 * network's command log with its exit code.
 */
#include "platform/printui/PrintUi.h"

#include "platform/printui/PrinterQueue.h"
#include "platform/simnet/Network.h"

#include <QSet>

namespace printui {

namespace {

const QString kRoot = QStringLiteral("root\\cimv2");

// Formats a property for display: absent or invalid gives an empty string, a bool gives Yes or No,
// a list gives its items joined by ", ", and anything else gives its text.
QString value(const simnet::Instance& p, QStringView name) {
    const QVariant* v = p.find(name);
    if (!v || !v->isValid())
        return {};
    if (v->typeId() == QMetaType::Bool)
        return v->toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (v->typeId() == QMetaType::QVariantList || v->typeId() == QMetaType::QStringList)
        return v->toStringList().join(QStringLiteral(", "));
    return v->toString();
}

// The property pages and the settings dump show these, in this order.
const QList<std::pair<QString, QString>>& propertyRows() {
    // Each pair is the label shown and the Win32_Printer property it reads, built once and shared
    // by reference.
    static const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("Location"), QStringLiteral("Location")},
        {QStringLiteral("Comment"), QStringLiteral("Comment")},
        {QStringLiteral("Model"), QStringLiteral("DriverName")},
        {QStringLiteral("Port"), QStringLiteral("PortName")},
        {QStringLiteral("Shared"), QStringLiteral("Shared")},
        {QStringLiteral("Share name"), QStringLiteral("ShareName")},
        {QStringLiteral("Print server"), QStringLiteral("ServerName")},
        {QStringLiteral("Status"), QStringLiteral("Status")},
    };
    return rows;
}

const QList<std::pair<QString, QString>>& settingRows() {
    // The last row names no property; printerRequest fills it from the printer's "paused" mark.
    static const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("ServerName"), QStringLiteral("ServerName")},
        {QStringLiteral("PrinterName"), QStringLiteral("Name")},
        {QStringLiteral("ShareName"), QStringLiteral("ShareName")},
        {QStringLiteral("PortName"), QStringLiteral("PortName")},
        {QStringLiteral("DriverName"), QStringLiteral("DriverName")},
        {QStringLiteral("Comment"), QStringLiteral("Comment")},
        {QStringLiteral("Location"), QStringLiteral("Location")},
        {QStringLiteral("SepFile"), QStringLiteral("SeparatorFile")},
        {QStringLiteral("PrintProcessor"), QStringLiteral("PrintProcessor")},
        {QStringLiteral("Datatype"), QStringLiteral("PrintJobDataType")},
        {QStringLiteral("Parameters"), QStringLiteral("Parameters")},
        {QStringLiteral("Attributes"), QStringLiteral("Attributes")},
        {QStringLiteral("Priority"), QStringLiteral("Priority")},
        {QStringLiteral("DefaultPriority"), QStringLiteral("DefaultPriority")},
        {QStringLiteral("StartTime"), QStringLiteral("StartTime")},
        {QStringLiteral("UntilTime"), QStringLiteral("UntilTime")},
        {QStringLiteral("Status"), QStringLiteral("PrinterStatus")},
        {QStringLiteral("Paused"), QString()},
    };
    return rows;
}

struct Request {
    QString mode; // "/p", "/Xg", "/Xs", "/s"
    QString name;
    QString attribute;
    QString attributeValue;
    int tab = 0;
};

// Parses the entry's options; false on anything the entry does not take.
bool parse(const QStringList& args, Request& r) {
    // The entry point name is compared without case, while the option flags below must match
    // exactly.
    if (args.isEmpty() ||
        args.first().compare(QLatin1String("printui.dll,PrintUIEntry"), Qt::CaseInsensitive) != 0)
        return false;
    bool haveName = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("/p") || a == QLatin1String("/Xg") || a == QLatin1String("/Xs") ||
            a == QLatin1String("/s")) {
            // A second mode flag, even a repeat of the first, is refused.
            if (!r.mode.isEmpty())
                return false;
            r.mode = a;
        } else if (a.startsWith(QLatin1String("/t")) && a.size() > 2) {
            // The number must follow /t in the same argument: "/t2" sets tab 2, and "/tx" fails.
            bool ok = false;
            r.tab = a.mid(2).toInt(&ok);
            if (!ok)
                return false;
        } else if (a == QLatin1String("/n")) {
            // /n may appear once and needs an argument after it.
            if (haveName || i + 1 >= args.size())
                return false;
            r.name = args[++i];
            haveName = true;
        } else if (r.mode == QLatin1String("/Xs") && haveName && r.attribute.isEmpty() &&
                   i + 1 < args.size()) {
            // Any other word is read as the attribute only after both /Xs and /n were seen, and it
            // takes the next argument as its value, so "/Xs /n P status pause" parses but "status
            // pause /Xs /n P" does not.
            r.attribute = a;
            r.attributeValue = args[++i];
        } else {
            return false;
        }
    }
    if (r.mode.isEmpty() || !haveName)
        return false;
    // An /Xs without an attribute pair also fails here, since its empty attribute is not "status".
    if (r.mode == QLatin1String("/Xs"))
        return r.attribute.compare(QLatin1String("status"), Qt::CaseInsensitive) == 0 &&
               (r.attributeValue.compare(QLatin1String("pause"), Qt::CaseInsensitive) == 0 ||
                r.attributeValue.compare(QLatin1String("resume"), Qt::CaseInsensitive) == 0);
    return true;
}

PrintUiOutcome failed(int code) {
    PrintUiOutcome o;
    o.kind = PrintUiOutcome::Kind::Failed;
    o.exitCode = code;
    o.errorText = errorText(code);
    return o;
}

// Collects a property's non-empty values over the server's own printers and drops case-only
// repeats, keeping the first spelling: "LPT1" then "lpt1" gives just "LPT1". A missing class gives
// an empty list.
QStringList distinctValues(const simnet::WmiClass* printers, QStringView property) {
    QStringList list;
    QSet<QString> seen;
    if (!printers)
        return list;
    for (int i = 0; i < printers->count(); ++i) {
        const simnet::Instance& p = printers->at(i);
        if (!value(p, u"ServerName").isEmpty())
            continue; // connections belong to their own server
        const QString v = value(p, property);
        if (!v.isEmpty() && !seen.contains(v.toLower())) {
            seen.insert(v.toLower());
            list.append(v);
        }
    }
    return list;
}

PrintUiOutcome serverProperties(const Request& r) {
    int error = 0;
    simnet::Computer* c = PrinterQueue::findServer(r.name, &error);
    if (!c)
        return failed(error);
    const simnet::WmiClass* printers = c->findClass(kRoot, QStringLiteral("Win32_Printer"));
    QString os;
    // The operating system is the caption of the first Win32_OperatingSystem instance, and stays
    // empty without one.
    if (const simnet::WmiClass* osClass = c->findClass(kRoot, QStringLiteral("Win32_OperatingSystem"));
        osClass && osClass->count() > 0)
        os = value(osClass->at(0), u"Caption");
    PrintUiOutcome o;
    o.kind = PrintUiOutcome::Kind::ServerProperties;
    o.title = QStringLiteral("\\\\") + c->name() + QStringLiteral(" Print Server Properties");
    // Printers counts distinct names, so two local printers whose names differ only in case count
    // once.
    o.values = {
        {QStringLiteral("Server"), QStringLiteral("\\\\") + c->name()},
        {QStringLiteral("Operating system"), os},
        {QStringLiteral("Printers"), QString::number(distinctValues(printers, u"Name").size())},
        {QStringLiteral("Ports"), distinctValues(printers, u"PortName").join(QStringLiteral(", "))},
        {QStringLiteral("Drivers"),
         distinctValues(printers, u"DriverName").join(QStringLiteral(", "))},
    };
    return o;
}

PrintUiOutcome printerRequest(const Request& r) {
    int error = 0;
    const PrinterQueue queue = PrinterQueue::find(r.name, &error);
    if (!queue.isValid())
        return failed(error);
    PrintUiOutcome o;
    if (r.mode == QLatin1String("/Xs")) {
        // parse admits only pause or resume, so anything but pause resumes; this outcome has no
        // title or rows.
        queue.setPaused(r.attributeValue.compare(QLatin1String("pause"), Qt::CaseInsensitive) == 0);
        o.kind = PrintUiOutcome::Kind::StatusSet;
        return o;
    }
    const simnet::Instance& p = queue.instance();
    const bool settings = r.mode == QLatin1String("/Xg");
    o.kind = settings ? PrintUiOutcome::Kind::PrinterSettings
                      : PrintUiOutcome::Kind::PrinterProperties;
    // The title keeps the name as typed, not as the printer reports it.
    o.title = r.name + (settings ? QStringLiteral(" Settings") : QStringLiteral(" Properties"));
    for (const auto& [label, property] : settings ? settingRows() : propertyRows()) {
        // Only the settings table has an empty property; its row reads the "paused" mark that
        // applyPause keeps, not a printer property.
        if (property.isEmpty())
            o.values.append({label, p.meta(QStringLiteral("paused")).toBool()
                                        ? QStringLiteral("Yes")
                                        : QStringLiteral("No")});
        else
            o.values.append({label, value(p, property)});
    }
    return o;
}

} // namespace

QString errorText(int code) {
    switch (code) {
    case 0: return QStringLiteral("The operation completed successfully.");
    case ErrorAccessDenied: return QStringLiteral("Access is denied.");
    case ErrorInvalidParameter: return QStringLiteral("The parameter is incorrect.");
    case ErrorRpcUnavailable: return QStringLiteral("The RPC server is unavailable.");
    case ErrorInvalidPrinterName: return QStringLiteral("The printer name is invalid.");
    // Any other code gives an empty string.
    default: return {};
    }
}

// A failed parse becomes the invalid-parameter code. A success keeps exit code 0 from the
// outcome's default, so the log sees either 0 or the error code.
PrintUiOutcome run(const QStringList& arguments) {
    Request r;
    PrintUiOutcome o;
    if (!parse(arguments, r))
        o = failed(ErrorInvalidParameter);
    else if (r.mode == QLatin1String("/s"))
        o = serverProperties(r);
    else
        o = printerRequest(r);
    simnet::network().recordCommand({QStringLiteral("rundll32"), arguments, o.exitCode});
    return o;
}

} // namespace printui
