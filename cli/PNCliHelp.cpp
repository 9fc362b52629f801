// The help text.
#include "PNCliHelp.h"

namespace pelorn
{
namespace cli
{

const char* helpText()
{
    return R"(Usage: pelorn [OPTIONS] [FILE | PATTERN ...]
       pelorn [OPTIONS] < input > output
       pelorn [OPTIONS] --lsp

Formats C, C++, C# and Java source files in place. With no file, or with -,
reads standard input and writes the formatted text to standard output.
Short options may be grouped (-bps4); -- ends the options.

Tool options:
  --options=FILE              read options from FILE instead of the default file
  --options=none              read no options file at all
  --suffix=.EXT               keep the original as FILE.EXT (default: no copy)
  --suffix=none, -n           keep no copy of the original
  --preserve-date             keep the modification time of formatted files
  --lineend=windows|linux|macold
                              end lines with CR LF, LF or CR
  --recursive, -r, -R         search directories below for the patterns
  --exclude=NAME              skip files and directories whose path ends in NAME
  --exclude=GLOB              skip paths matching GLOB (*, ?, [...], ** across
                              directories; a leading / anchors it)
  --ignore-exclude-errors     an exclusion that matches nothing is no error
  --formatted                 list only the files that were formatted
  --quiet                     print nothing but errors
  --dry-run                   report what would change and write nothing
  --check                     write nothing; list the files that would change
                              and exit with status 1 if there are any
  --diff                      write nothing; print a unified diff of the changes
  --color=auto|always|never   colour the diff (auto: on a terminal, unless
                              NO_COLOR is set)
  --report=lines              write nothing; print FILE:LINE: for each change
  --report=github             write nothing; print a GitHub Actions warning
                              for each change
  --lines=A:B                 format only lines A to B (1-based, both included;
                              repeatable; one file or standard input)
  --no-verify                 skip the check that formatting changed only white
                              space between tokens (a file that fails it is
                              left unchanged and reported, exit status 2)
  --jobs=N                    format on N threads (default: one per processor)
  --assume-filename=PATH      standard input is the file PATH (its language and
                              project options file)
  --changed[=REV]             format only the lines changed since REV (default
                              HEAD: work tree and index), in the files changed
  --staged                    format only the staged lines of the staged files
  --no-ignore                 with --recursive, take the files git ignores too
  --print-options [FILE]      print the options in force for FILE (or for
                              standard input) and where each comes from
  --lsp                       serve as a language server on standard input and
                              output, for editors to format with (see README)
)"
#ifndef PELORN_HAVE_LSP
           R"(                              (not in this build: it was built without the
                              JSON library the server needs)
)"
#endif
           R"(  --version, -V               print the version
  --help, -h                  print this help

Options files: the default file is the one --options names, else the personal
file named by PELORN_OPTIONS, else ~/.pelornrc. The nearest .pelornrc above a
formatted file (up to the directory holding .git) is the project file; a file
under one is formatted without the personal file. Later wins: default file,
project file, command line.
Options files may also hold suffix=, preserve-date, lineend=, exclude=,
ignore-exclude-errors, formatted and quiet.

Style:
  --style=allman, ansi, bsd, break   -A1   braces broken onto their own line
  --style=java, attach               -A2   braces attached
  --style=k&r, kr, k/r               -A3   function and class braces broken, others attached
  --style=stroustrup                 -A4   function braces broken, others attached
  --style=whitesmith                 -A5   broken, indented braces; classes, switches indented
  --style=banner                     -A6   attached, indented braces; classes, switches indented
  --style=gnu                        -A7   broken braces, blocks indented
  --style=linux                      -A8   as k&r, continuation in conditions at least 3
  --style=horstmann                  -A9   run-in braces, switches indented
  --style=1tbs, otbs                 -A10  as linux, braces added to one-statement blocks
  --style=pico                       -A11  run-in braces, closing brace attached
  --style=lisp, python               -A12  attached braces, closing brace attached

Language:
  --mode=c | --mode=java | --mode=cs       override the language of the file name

Indentation:
  --indent=spaces=N        -sN   indent N spaces (2 to 20, default 4)
  --indent=tab=N           -tN   indent with tabs, N columns each
  --indent=force-tab=N     -TN   tabs also for continuation lines
  --indent=force-tab-x=N   -xTN  tab length N when it differs from the indent
  --indent-classes         -C    indent class bodies' access sections
  --indent-switches        -S    indent case labels within switch
  --indent-cases           -K    indent case blocks from their label
  --indent-namespaces      -N    indent namespace bodies
  --indent-labels          -L    indent labels one level less than the code
  --indent-preprocessor    -w    indent multi-line preprocessor definitions
  --indent-col1-comments   -Y    indent comments that start in column one
  --min-conditional-indent=N  -mN  minimal continuation indent in conditions (0 to 3)
  --max-instatement-indent=N  -MN  maximal continuation indent (40 to 120)
  --fill-empty-lines       -E    indent empty lines as their neighbours

Braces:
  --brackets=break         -b    break braces from their line
  --brackets=attach        -a    attach braces to their line
  --brackets=linux         -l    break function, class and namespace braces, attach others
  --brackets=stroustrup    -u    break function braces, attach the others
  --brackets=run-in        -g    run the next line into a broken brace
  --break-closing-brackets -y    break closing braces from else, catch, while
  --add-brackets           -j    add braces to one-statement blocks
  --add-one-line-brackets  -J    add one-line braces to one-statement blocks
  --keep-one-line-blocks   -O    do not break one-line blocks
  --keep-one-line-statements -o  do not break lines holding several statements

Padding:
  --pad-oper               -p    pad operators with spaces
  --pad-paren              -P    pad parentheses inside and outside
  --pad-paren-out          -d    pad parentheses outside
  --pad-first-paren-out    -xd   pad outside the first parenthesis of a run
  --pad-paren-in           -D    pad parentheses inside
  --pad-header             -H    pad between a header (if, while) and its parenthesis
  --unpad-paren            -U    remove padding around parentheses
  --align-pointer=type | middle | name   -k1 | -k2 | -k3   place * and &
  --align-reference=none | type | middle | name  -W0 to -W3  place & apart from *

Lines:
  --break-blocks           -f    empty lines around header blocks
  --break-blocks=all       -F    empty lines around all blocks
  --break-elseifs          -e    break else if into two lines
  --delete-empty-lines     -xe   delete empty lines inside functions
  --convert-tabs           -c    convert tabs in code to spaces
  --close-templates        -xy   close the gaps of template closing brackets
  --max-code-length=N      -xCN  split lines longer than N (50 to 200)
  --break-after-logical    -xL   split after logical operators, not before
)";
}

}  // namespace cli
}  // namespace pelorn
