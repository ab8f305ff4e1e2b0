// Writes quiltix-cli's man page (roff) and its bash completion from the
// same CLI11 table the program parses with (qx::cli::BuildCliApp), so a new
// command or option appears in both without anyone listing it by hand.
//   quiltix-clidoc MAN_PAGE COMPLETION
#include "cli/CliApp.h"
#include "cli/CliContext.h"
#include "common/QuiltixVersion.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One command of the tree, with the words that lead to it ("library create").
struct Command {
    std::string Path;
    const CLI::App* App;
};

void Collect(const CLI::App& app, const std::string& path, std::vector<Command>& commands)
{
    commands.push_back({path, &app});
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App* s) { return !s->get_name().empty(); }))
        Collect(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), commands);
}

std::vector<const CLI::Option*> Options(const CLI::App& app, bool positional)
{
    return app.get_options([positional](const CLI::Option* o) { return o->nonpositional() != positional; });
}

std::vector<const CLI::App*> Subcommands(const CLI::App& app)
{
    return app.get_subcommands([](const CLI::App* s) { return !s->get_name().empty(); });
}

bool TakesValue(const CLI::Option& option)
{
    return option.get_items_expected_max() > 0;
}

// --- the man page ---------------------------------------------------------

// Text for roff: backslashes and hyphens escaped, no line opening a request.
std::string Roff(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

std::string OptionHeading(const CLI::Option& option)
{
    std::string names;
    for (const std::string& s : option.get_snames())
        names += (names.empty() ? "" : ", ") + std::string("\\fB\\-") + Roff(s) + "\\fR";
    for (const std::string& l : option.get_lnames())
        names += (names.empty() ? "" : ", ") + std::string("\\fB\\-\\-") + Roff(l) + "\\fR";
    const std::string type = option.get_type_name();
    if (TakesValue(option) && !type.empty())
        names += " \\fI" + Roff(type) + "\\fR";
    return names;
}

void WriteOptions(std::ostream& out, const CLI::App& app)
{
    // Positionals first, then the options group by group in the order the
    // help shows them.
    for (const CLI::Option* p : Options(app, true))
        out << ".TP\n\\fI" << Roff(p->get_name(true)) << "\\fR\n" << Roff(p->get_description()) << "\n";
    for (const std::string& group : app.get_groups()) {
        if (group.empty())
            continue;
        bool headed = false;
        for (const CLI::Option* o : Options(app, false)) {
            if (o->get_group() != group)
                continue;
            if (!headed && group != "Options" && group != "OPTIONS") {
                out << ".PP\n\\fI" << Roff(group) << "\\fR\n";
                headed = true;
            }
            out << ".TP\n" << OptionHeading(*o) << "\n" << Roff(o->get_description()) << "\n";
        }
    }
}

std::string Synopsis(const Command& command)
{
    std::string line = "\\fBquiltix\\-cli\\fR";
    if (!command.Path.empty())
        line += " \\fB" + Roff(command.Path) + "\\fR";
    for (const CLI::Option* p : Options(*command.App, true))
        line += " \\fI" + Roff(p->get_name(true)) + "\\fR";
    if (!Subcommands(*command.App).empty())
        line += " \\fICOMMAND\\fR";
    if (!Options(*command.App, false).empty())
        line += " [\\fIOPTIONS\\fR]";
    return line;
}

void WriteManPage(std::ostream& out, const std::vector<Command>& commands)
{
    const CLI::App& app = *commands.front().App;
    out << ".\\\" Written by tools/clidoc from quiltix-cli's option table; do not edit.\n"
        << ".TH QUILTIX\\-CLI 1 \"" << qx::QuiltixReleaseDate << "\" \"Quiltix " << qx::QuiltixVersion
        << "\" \"User Commands\"\n"
        << ".SH NAME\nquiltix\\-cli \\- make photo mosaics from the command line\n"
        << ".SH SYNOPSIS\n" << Synopsis(commands.front()) << "\n"
        << ".SH DESCRIPTION\n" << Roff(app.get_description()) << "\n"
        << ".PP\nQuiltix divides a main image into cells, finds for every cell a photo of a photo library whose "
           "colours match, tones it towards the cell and writes the mosaic as BMP pages plus reports. "
           "\\fBquiltix\\-cli\\fR does all of it without a window; \\fBquiltix\\fR(1) is the desktop program.\n"
        << ".SH OPTIONS\nThese options may stand before or after the command.\n";
    WriteOptions(out, app);
    out << ".SH COMMANDS\n";
    for (std::size_t i = 1; i < commands.size(); ++i) {
        const Command& command = commands[i];
        out << ".SS \"" << Roff(command.Path) << "\"\n" << Synopsis(command) << "\n.PP\n"
            << Roff(command.App->get_description()) << "\n";
        WriteOptions(out, *command.App);
    }
    out << ".SH FILES\n"
        << ".TP\n\\fI/usr/share/quiltix\\fR\nThe data folder of an installed copy: masks, curves, the shipped tile "
           "library, the manual \\fIqx8help.pdf\\fR and the Deep Zoom viewer.\n"
        << ".TP\n\\fI$XDG_DATA_HOME/quiltix\\fR\nThe photo libraries and curve files you make (usually "
           "\\fI~/.local/share/quiltix\\fR).\n"
        << ".SH EXAMPLES\n.nf\n"
        << "quiltix\\-cli library create holiday ~/Pictures/holiday\n"
        << "quiltix\\-cli create \\-\\-main ~/Pictures/beach.jpg \\-\\-library holiday \\e\n"
        << "    \\-\\-paper A2 \\-\\-ppi 96 \\-\\-cell 48x36\n"
        << ".fi\n"
        << ".SH SEE ALSO\n\\fBquiltix\\fR(1)\n";
}

// --- the bash completion --------------------------------------------------

// What the value of an option or a positional argument is completed with.
std::string ValueKind(const std::string& name)
{
    if (name.find('|') != std::string::npos)
        return name;
    // Files first: compgen -f offers folders too (FILE_OR_DIR).
    if (name.find("FILE") != std::string::npos || name == "PROJECT")
        return "@file";
    if (name.find("DIR") != std::string::npos)
        return "@dir";
    return "@none";
}

std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Words(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

void WriteCompletion(std::ostream& out, const std::vector<Command>& commands)
{
    out << "# bash completion for quiltix-cli\n"
           "# Written by tools/clidoc from quiltix-cli's option table; do not edit.\n"
           "_quiltix_cli()\n{\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
           "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    # Keyed by \".\" and the command's words (bash allows no empty key).\n"
           "    local -A subs opts values args\n";
    for (const Command& command : commands) {
        std::vector<std::string> subs;
        for (const CLI::App* s : Subcommands(*command.App))
            subs.push_back(s->get_name());
        std::vector<std::string> opts;
        for (const CLI::Option* o : Options(*command.App, false)) {
            for (const std::string& s : o->get_snames())
                opts.push_back("-" + s);
            for (const std::string& l : o->get_lnames()) {
                opts.push_back("--" + l);
                if (TakesValue(*o))
                    out << "    values[" << Quoted("." + command.Path + "|--" + l) << "]="
                        << Quoted(ValueKind(o->get_type_name())) << "\n";
            }
        }
        std::vector<std::string> args;
        for (const CLI::Option* p : Options(*command.App, true))
            args.push_back(ValueKind(p->get_name(true)));
        out << "    subs[" << Quoted("." + command.Path) << "]=" << Quoted(Words(subs)) << "\n"
            << "    opts[" << Quoted("." + command.Path) << "]=" << Quoted(Words(opts)) << "\n"
            << "    args[" << Quoted("." + command.Path) << "]=" << Quoted(Words(args)) << "\n";
    }
    out << R"(
    # The command the words so far name, and how many arguments it has.
    local path=. i word kind n=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            if [[ $word != *=* && ( -n ${values["$path|$word"]+x} || -n ${values[".|$word"]+x} ) ]]; then
                ((i++))
            fi
        elif [[ " ${subs[$path]} " == *" $word "* ]]; then
            [[ $path == . ]] && path=.$word || path="$path $word"
            n=0
        else
            ((n++))
        fi
    done

    kind=
    if [[ $prev == -* && -n ${values["$path|$prev"]+x} ]]; then
        kind=${values["$path|$prev"]}
    elif [[ $prev == -* && -n ${values[".|$prev"]+x} ]]; then
        kind=${values[".|$prev"]}
    elif [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${opts[$path]} ${opts[.]}" -- "$cur"))
        return
    elif [[ -n ${subs[$path]} ]]; then
        COMPREPLY=($(compgen -W "${subs[$path]}" -- "$cur"))
        return
    else
        local -a kinds=(${args[$path]})
        kind=${kinds[n]:-@none}
    fi
    case $kind in
    @dir) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")) ;;
    @file) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")) ;;
    @none) COMPREPLY=() ;;
    *) COMPREPLY=($(compgen -W "${kind//|/ }" -- "$cur")) ;;
    esac
}
complete -F _quiltix_cli quiltix-cli
)";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quiltix-clidoc MAN_PAGE COMPLETION\n";
        return 2;
    }
    CLI::App app;
    qx::cli::CliContext context;
    qx::cli::BuildCliApp(app, context);
    app.name("quiltix-cli");
    std::vector<Command> commands;
    Collect(app, "", commands);

    std::ofstream man(argv[1]);
    WriteManPage(man, commands);
    std::ofstream completion(argv[2]);
    WriteCompletion(completion, commands);
    if (!man || !completion) {
        std::cerr << "quiltix-clidoc: cannot write " << argv[1] << " or " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
