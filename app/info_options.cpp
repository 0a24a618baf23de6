/*
 * Answers the informational options --help, --help-all and --version before the GUI starts. It
 * parses a copy of the command line with QCommandLineParser, and only when one of these options is
 * present does it build a bare QCoreApplication, name the program and print the version or the
 * help text, both of which end the process. Otherwise it returns with argc and argv untouched.
 */
#include "app/info_options.h"

#include "platform/codecs/image_format.h"
#include "presets/preset_location.h"
#include "pakuma_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace pakuma {

void AnswerInfoOptions(int& argc, char** argv)
{
    // The parser reads this QStringList copy, so argc and argv stay whole for the QApplication
    // built afterwards.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("spine"), QStringLiteral("Spine image; alone, the front image."),
                                 QStringLiteral("[SPINE]"));
    parser.addPositionalArgument(QStringLiteral("front"), QStringLiteral("Front image."), QStringLiteral("[FRONT]"));
    // Other options (Qt's own, such as -platform) are left to the window;
    // only whether these two are present matters here.
    parser.parse(arguments);
    // help-all is looked up by name, since addHelpOption returns only the --help option.
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    if (!parser.isSet(help) && !helpAll && !parser.isSet(version))
        return;

    const QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(kDataName);
    QCoreApplication::setApplicationVersion(QStringLiteral(PAKUMA_VERSION));
    // showVersion prints and ends the process, so when both --version and --help are given, only
    // the version is printed.
    if (parser.isSet(version))
        parser.showVersion();
    parser.setApplicationDescription(
        QStringLiteral("Lays a spine image and a front image on the two visible faces of a box\n"
                       "seen corner-on, with a shadow and a reflection, and saves the picture\n"
                       "as %1.\n").arg(FormatNames(FormatTrait::Written))
        + DescribePresetFile(ExecutableFolder()));
    if (helpAll)
        parser.process(core); // adds Qt's own options to the text
    parser.showHelp(0);
}

} // namespace pakuma
