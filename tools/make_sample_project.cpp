// make_sample_project: draws the sample house (see SampleHouse.h) into a new project paired with
// the sample workbook and writes it as a project file (examples/sample.tam).
//
//   make_sample_project WORKBOOK.xls OUTPUT.tam
//
// or `cmake --build <build> --target sample_project`, which rewrites examples/sample.tam from
// examples/HullPerformanceBook.xls.
//
// The house is drawn the way the program's own tools draw: each element is made by the
// document, checked by the document's placement check and only then put on its level; the
// thermal specs and bridge masters come from the workbook's lists as the document imports
// them (through LibreOffice). Before writing, the document's check and correction of the whole
// building runs as it does before every save. Dialogs are confirmed unchanged and every message
// is printed; any message at all, a refusal or a stopped check fails the run.
#include <cstdio>
#include <string>

#include "SampleHouse.h"
#include "document/TamselCadDoc.h"
#include "framework/ConsoleUiServices.h"
#include "framework/UiServices.h"
#include "workbook/WorkbookExchange.h"

namespace {

// The console's services, counting the messages: a clean drawing raises none.
class CCountingUiServices : public CConsoleUiServices {
public:
    CCountingUiServices() : CConsoleUiServices(stderr, true) {}

    MessageBoxResult MessageBox(const CMessageBoxRequest& request) override {
        ++m_nMessages;
        return CConsoleUiServices::MessageBox(request);
    }
    int Messages() const { return m_nMessages; }

private:
    int m_nMessages = 0;
};

int Fail(const char* program, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WORKBOOK.xls OUTPUT.tam\n", argv[0]);
        return 2;
    }
    CCountingUiServices services;
    CScopedUiServices scopedServices(services);
    CWorkbookExchangeScope exchange(argv[1]);
    CTamselCadDoc doc;
    if (!doc.OnNewDocument())
        return Fail(argv[0], std::string("no new project with the workbook ") + argv[1]);
    std::string error;
    if (!DrawSampleHouse(doc, error))
        return Fail(argv[0], error);
    if (doc.CheckAndCorrectBuilding(MessageBoxOwner::none) != 1)
        return Fail(argv[0], "the check of the whole building stopped");
    if (services.Messages() != 0)
        return Fail(argv[0], std::to_string(services.Messages()) + " message(s) while drawing");
    if (!doc.WriteProjectFile(argv[2]))
        return Fail(argv[0], std::string("cannot write ") + argv[2]);
    std::printf("%s written\n", argv[2]);
    return 0;
}
