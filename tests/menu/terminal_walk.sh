#!/usr/bin/env bash
# An adviser's walk through the installed package at a real terminal: RETIRE
# runs inside tmux in an 80 x 25 window, keys are typed with send-keys and
# every screen is read back with capture-pane and compared line by line with
# the 80-column layout. The last run starts RETIRE from an interactive shell,
# for Ctrl+Z and fg, and narrows the window for a while.
#
# Usage: terminal_walk.sh BUILD_DIR [CMAKE]
# Exit status 77 (reported as skipped) only when tmux is not installed.
set -euo pipefail
build=$1
cmake=${2:-cmake}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/tmux_walk.sh"

start_walk retire-walk
client="$scratch/client"
mkdir "$client"

# The pane runs RETIRE as an adviser's shell would. The trap keeps the
# script itself going after a Ctrl+C that ends the program.
write_pane <<PANE
trap ':' INT
cd "$client"
PATH="$scratch/prefix/bin:/usr/bin:/bin" RETIRE
PANE

# Waits (bounded) until the last line of the screen is the prompt (trailing
# blanks aside) and, when a context line is given, that line is on the
# screen too; then types the answer and Return. The context names the
# question where the same prompt comes more than once.
answer() {
  local context=$1 prompt=$2 typed=$3 now
  prompt=$(echo "$prompt" | sed 's/ *$//')
  for _ in $(seq 200); do
    now=$(screen_now)
    if [ "$(echo "$now" | tail -n 1)" = "$prompt" ] && { [ -z "$context" ] || grep -qxF -- "$context" <<<"$now"; }; then
      [ -n "$typed" ] && tmx send-keys -t walk -l -- "$typed"
      tmx send-keys -t walk Enter
      return 0
    fi
    sleep 0.1
  done
  fail "never asked: $prompt${context:+ (after: $context)}"
}

bytes_of() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

shown_client=$(shown "$client")

main_menu() {
  cat <<SCREEN
$rule
VORNA FINANCIAL PLANNING                                    MAIN UTILITIES MENU
$rule

CLIENT DIRECTORY:   $shown_client
PRINTER SET-UP FOR: REGULAR PRINTER

          1. RETIREMENT PLANNING MODULE (CLIENT IN THIS DIRECTORY)
          2. RETIREMENT PLANNING DEMONSTRATION (SAMPLE CLIENT)
          3. PRINTER SET-UP (REGULAR OR LASER PRINTER)
          4. AUTOMATIC PRESENTATION
          5. LEAVE VORNA (RETURN TO SYSTEM)

$rule
TYPE OPTION DESIRED AND PRESS RETURN:.. $1
SCREEN
}

empty_client_screen() {
  cat <<SCREEN
$rule
RETIREMENT PLANNING MODULE                   CURRENT
--------------------------                 ------------
CURRENT AGE:..  0           RETIREMENT AGE:....  0
                            YEARS TO GO:.......  1
MONTHLY INCOME IN CURRENT DOLLARS:........ \$        0
MONTHLY INCOME IN FUTURE DOLLARS:          \$        0
                           (AMOUNT ADJUSTED FOR  1.00% RATE OF INFLATION)
         TOTAL FUTURE INCOME AMOUNTS:..... \$        0
                                           ------------
         FUTURE NET AMOUNT (OVER/-SHORT):. \$        0
$rule
AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. \$         0
AT RETIREMENT TOTAL TO HAVE:............. \$         0
LUMP-SUM NOW TO INVEST:.................. \$         0
                            (BASED ON AFTER-TAX  1.00% RATE OF RETURN)
YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... \$         0
$rule
OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)
         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE
         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)
$rule
TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. $1
SCREEN
}

sample_client_screen() {
  cat <<SCREEN
$rule
RETIREMENT PLANNING MODULE                   CURRENT
--------------------------                 ------------
CURRENT AGE:..  55          RETIREMENT AGE:....  62
                            YEARS TO GO:.......  7
MONTHLY INCOME IN CURRENT DOLLARS:........ \$    5,500
MONTHLY INCOME IN FUTURE DOLLARS:          \$    7,739
                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)
         TOTAL FUTURE INCOME AMOUNTS:..... \$    7,667
                                           ------------
         FUTURE NET AMOUNT (OVER/-SHORT):. \$      -72
$rule
AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. \$        72
AT RETIREMENT TOTAL TO HAVE:............. \$    13,299
LUMP-SUM NOW TO INVEST:.................. \$     8,558
                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)
YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... \$     1,560
$rule
OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)
         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE
         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)
$rule
TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. $1
SCREEN
}

# The sample client typed in through option 1, question by question.
enter_sample_client() {
  local new_rate="      NEW RATE  (PRESS RETURN FOR SAME):.......... %"
  local correct="CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN"
  local yearly_increase="      CURRENT Yearly Rate of Increase for Benefits:... %"
  local in_addition="      (In addition to IRA/Keogh, Pension & Annuities): \$"
  answer "F(1)  CURRENT BEFORE-TAX  Yield Rate:............. %  0.00" "$new_rate" 10
  answer "F(2)  CURRENT Annual Inflation Rate:.............. %  1.00" "$new_rate" 5
  answer "F(3)  CURRENT Marginal Tax Bracket:............... %  0.00" "$new_rate" 35
  answer "  CURRENT AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):.... 6.50%" \
    "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN" ""
  answer "H(1) CLIENTS CURRENT AGE NOTED IS:..................  0" \
    "     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):....." 55
  answer "" "H(2) CURRENT AGE CLIENT TO RETIRE:.................." 62
  answer "H(3) Desired RETIREMENT INCOME Per Month:" "     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... \$" 5500
  answer "" "FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:...." ""
  answer "FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:...." "$correct" ""
  answer "" "H(4)  CURRENT Est Monthly Social Security Benefits:... \$" 1100
  answer "            If no increase is desired, just Press Return." "$yearly_increase" 5
  answer "" "H(5)  CURRENT Monthly Other Retirement Benefits:...... \$" 400
  answer "            of yearly increase until retirement." "$yearly_increase" 5
  answer "H(5)  CURRENT Monthly Other Retirement Benefits:...... \$ 400" "$correct" ""
  answer "H(5A) CURRENT Cash & Investments set aside for Retirement" "$in_addition" 173200
  answer "H(6)  CURRENT Amount each year to contribute for retirement" "$in_addition" 7000
  answer "" "D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... \$" 35000
  answer "" "H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:\$" 4000
  answer "" "H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... %" 10
  answer "H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % 10" "$correct" ""
  answer "" "D(12B) CURRENT Balance in Pension Accounts:........... \$" 276000
  answer "" "H(9)   CURRENT Yearly Contribution to Pension Accounts:\$" 3000
  answer "" "H(10)  CURRENT Yield on Pension Accounts: (D=10%):.... %" 10
  answer "" "H(11) Sale of Assets at Retirement (Home,Business, etc)\$" ""
  answer "COMPUTING - WAIT FOR NEXT INSTRUCTION" "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN" ""
}

illustration_set_up() {
  cat <<SCREEN
$rule
RETIREMENT PLANNING MODULE PRINT ILLUSTRATION ITEMS:
----------------------------------------------------

            PRINTER SET-UP FOR: REGULAR PRINTER
            (Can Change at MAIN UTILITIES MENU Option #3)

            WILL PRINT CURRENT SITUATION ILLUSTRATION
            (Can Change at UTILITIES/EDIT MENU Option #4)

            This Illustration is One Page

            (To CANCEL this PRINT - Type 1 & Press Return)

$rule
 - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - $1
SCREEN
}

edit_menu() {
  local short_rule=------------------------------------------------------------------------------
  cat <<SCREEN
$short_rule
UTILITIES/EDIT MENU FOR CURRENT RETIREMENT ANALYSIS
----------------------------------------------------


       1. ECONOMIC ASSUMPTIONS (F(1)-F(3))
               (RATE OF RETURN - INFLATION RATE  - TAX BRACKET)

       2. EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN

       3. DELETE ALL EXISTING DATA

       4. CHANGE MODE FROM CURRENT TO CURRENT VS. PROPOSED ANALYSIS

       5. MODULE HELP/TRAINING MENU

       NOTE: To Edit Specific Line Number - Refer to Questionnaire
             and Enter Line Number WITHOUT the () i.e. H(4) as H4


$short_rule
ENTER ITEM DESIRED OR LINE NUMBER FROM QUESTIONNAIRE TO EDIT: $1
SCREEN
}

# The sample client with H(3) edited to 6000 a month.
edited_client_screen() {
  cat <<SCREEN
$rule
RETIREMENT PLANNING MODULE                   CURRENT
--------------------------                 ------------
CURRENT AGE:..  55          RETIREMENT AGE:....  62
                            YEARS TO GO:.......  7
MONTHLY INCOME IN CURRENT DOLLARS:........ \$    6,000
MONTHLY INCOME IN FUTURE DOLLARS:          \$    8,443
                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)
         TOTAL FUTURE INCOME AMOUNTS:..... \$    7,667
                                           ------------
         FUTURE NET AMOUNT (OVER/-SHORT):. \$     -776
$rule
AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. \$       776
AT RETIREMENT TOTAL TO HAVE:............. \$   143,185
LUMP-SUM NOW TO INVEST:.................. \$    92,141
                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)
YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... \$    16,800
$rule
OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)
         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE
         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)
$rule
TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. $1
SCREEN
}

expect_saved_set() {
  local name size expected_sizes=(44 108 84 80 60)
  for i in 1 2 3 4 5; do
    name="$client/RET$i.DAT"
    [ -f "$name" ] || fail "RET$i.DAT was not saved"
    size=$(stat -c %s "$name")
    [ "$size" = "${expected_sizes[i - 1]}" ] || fail "RET$i.DAT holds $size bytes"
  done
}

# --- First run: a new client entered, saved, started again, left, the
# package left.
tmx new-session -d -s walk -x 80 -y 25 "bash $scratch/pane.sh"
expect_screen "the main menu at the start" < <(main_menu "")

# A wrong key taken back with Backspace before Return.
tmx send-keys -t walk 7
expect_screen "the answer 7 as typed" < <(main_menu 7)
tmx send-keys -t walk BSpace 1
expect_screen "7 erased, 1 typed" < <(main_menu 1)
# Keys that do not edit the line show nothing and leave the answer as typed.
tmx send-keys -t walk F1 C-Right Up Down PageUp IC
expect_screen "function keys after the 1" < <(main_menu 1)
# Left and Delete edit within the line.
tmx send-keys -t walk Left 5
expect_screen "5 put in before the 1" < <(main_menu 51)
tmx send-keys -t walk DC
expect_screen "the 1 deleted after the 5" < <(main_menu 5)
tmx send-keys -t walk Home 1 End BSpace
expect_screen "1 put in at the start, the 5 rubbed out at the end" < <(main_menu 1)
tmx send-keys -t walk Enter
expect_screen "the module screen of a new client" < <(empty_client_screen "")
[ "$(bytes_of "$client/OPNS.CTR")" = "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 00 00 20 20 00 00" ] ||
  fail "OPNS.CTR as handed to the module: $(bytes_of "$client/OPNS.CTR")"

tmx send-keys -t walk 1 Enter
enter_sample_client
expect_screen "the module screen after entry" < <(sample_client_screen "")

# Return prints the illustration, after the set-up screen.
tmx send-keys -t walk Enter
expect_screen "the illustration's set-up screen" < <(illustration_set_up "")
tmx send-keys -t walk Enter
expect_screen "the module screen after printing" < <(sample_client_screen "")
# The page, line by line, each line ended by CR LF (brought up to date
# first by a run with RETPLAN_UPDATE_EXPECTED=1, see scripts/update-expected.sh).
if [ "${RETPLAN_UPDATE_EXPECTED:-}" = 1 ]; then
  tr -d '\r' <"$client/PRINTER.TXT" >"$here/sample_client_illustration.txt"
fi
cmp -s "$client/PRINTER.TXT" <(sed 's/$/\r/' "$here/sample_client_illustration.txt") || {
  diff <(tr -d '\r' < "$client/PRINTER.TXT") "$here/sample_client_illustration.txt" || true
  fail "PRINTER.TXT is not the sample client's page"
}
# The installed retplan-pdf filed the client's copy beside the data.
copies=$(cd "$client" && ls PRINTOUTS 2>/dev/null || true)
grep -q -x -E '[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{4}-ILLUSTRATION\.PDF' <<<"$copies" && [ "$(echo "$copies" | wc -l)" = 1 ] ||
  fail "PRINTOUTS holds [$copies], not the illustration's one copy"

tmx send-keys -t walk 5 Enter
expect_screen "the main menu after saving" < <(main_menu "")
expect_saved_set
[ "$(bytes_of "$client/OPNS.CTR")" = "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 03 00 20 20 00 00 20 20 00 00" ] ||
  fail "OPNS.CTR as the module left it: $(bytes_of "$client/OPNS.CTR")"

tmx send-keys -t walk 1 Enter
expect_screen "the module screen of the saved client" < <(sample_client_screen "")

# One line edited by its code, typed in lower case, at the edit menu.
tmx send-keys -t walk 2 Enter
expect_screen "the edit menu" < <(edit_menu "")
tmx send-keys -t walk -l h
tmx send-keys -t walk Right
tmx send-keys -t walk -l 3
expect_screen "the line code with an arrow key between its letters" < <(edit_menu h3)
tmx send-keys -t walk Enter
answer "H(3) Desired RETIREMENT INCOME Per Month:" "     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... \$" 6000
answer "" "FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:...." ""
answer "" "Press Return to Continue" ""
expect_screen "the edit menu after the edit" < <(edit_menu "")
tmx send-keys -t walk 2 Enter
expect_screen "the module screen with the edited line" < <(edited_client_screen "")

# Leaving with 3 keeps the saved set as it was.
saved_set=$(cat "$client"/RET[1-5].DAT | od -An -tx1 -v)
tmx send-keys -t walk 3 Enter
expect_screen "the main menu after leaving with 3" < <(main_menu "")
[ "$(cat "$client"/RET[1-5].DAT | od -An -tx1 -v)" = "$saved_set" ] || fail "leaving with 3 changed the saved set"
tmx send-keys -t walk 5 Enter
wait_for_end
[ "$(cat "$scratch/status")" = 0 ] || fail "leaving the package ended with status $(cat "$scratch/status")"
expect_sane_terminal

# --- Second run: the presentation and the demonstration, the saved figures
# again (the edit left unsaved is gone), then Ctrl+C at the module's prompt.
saved_before=$(cat "$client"/RET[1-5].DAT | od -An -tx1 -v)
rm -f "$scratch/status" "$scratch/stty"
tmx respawn-pane -k -t walk "bash $scratch/pane.sh"
expect_screen "the main menu once more" < <(main_menu "")

# The automatic presentation and the demonstration come back to the menu
# and leave the client's saved set and mode alone.
tmx send-keys -t walk 4 Enter
answer "RETIREMENT PLANNING DEMO MODULE              CURRENT     PROPOSED     CHANGE" \
  "Press Return to continue AUTOMATIC PRESENTATION and EXIT to MAIN MENU:...." ""
expect_screen "the main menu after the presentation" < <(main_menu "")
[ "$(bytes_of "$client/OPNS.CTR")" = "00 00 01 00 06 00 02 00 0a 00 20 20 20 00 00 00 00 03 00 20 20 00 00 20 20 00 00" ] ||
  fail "OPNS.CTR after the presentation: $(bytes_of "$client/OPNS.CTR")"
tmx send-keys -t walk 2 Enter
answer "RETIREMENT PLANNING DEMO MODULE              CURRENT" \
  "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.." 3
expect_screen "the main menu after the demonstration" < <(main_menu "")

tmx send-keys -t walk 1 Enter
expect_screen "the module screen before Ctrl+C" < <(sample_client_screen "")
tmx send-keys -t walk 4 C-c
wait_for_end
[ "$(cat "$scratch/status")" = 130 ] || fail "Ctrl+C ended the module with status $(cat "$scratch/status")"
expect_sane_terminal
expect_saved_set
[ "$(cat "$client"/RET[1-5].DAT | od -An -tx1 -v)" = "$saved_before" ] || fail "the saved set changed"
[ "$(bytes_of "$client/OPNS.CTR")" = "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 00 00 20 20 00 00" ] ||
  fail "OPNS.CTR after Ctrl+C: $(bytes_of "$client/OPNS.CTR")"
leftovers=$(cd "$client" && ls | grep -v -x -E 'OPNS\.CTR|RET[1-5]\.DAT|PRINTER\.TXT|PRINTOUTS|OPNS\.LCK' || true)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

# --- Third run, from an interactive shell with job control: Ctrl+Z and
# fg in the middle of an answer, then the window made narrower and wider.
rm -f "$scratch/status" "$scratch/stty"
tmx respawn-pane -k -t walk "env -i HOME='$scratch' HISTFILE=/dev/null TERM=screen PS1='walk\$ ' bash --norc --noprofile -i"
shell_prompt() {
  for _ in $(seq 200); do
    [ "$(screen_now | tail -n 1)" = 'walk$' ] && return 0
    sleep 0.1
  done
  fail "no shell prompt"
}
shell_prompt
tmx send-keys -t walk -l "cd '$client' && PATH='$scratch/prefix/bin:/usr/bin:/bin' RETIRE"
tmx send-keys -t walk Enter
expect_screen "the main menu from the shell" < <(main_menu "")
tmx send-keys -t walk 1 Enter
expect_screen "the module screen before Ctrl+Z" < <(sample_client_screen "")
tmx send-keys -t walk 4
expect_screen "4 typed before Ctrl+Z" < <(sample_client_screen 4)
tmx send-keys -t walk C-z
shell_prompt
grep -q '^\[1\]+ *Stopped' <<<"$(screen_now)" || fail "the shell does not name the stopped job"
tmx send-keys -t walk -l fg
tmx send-keys -t walk Enter
expect_screen "the module screen drawn again after fg, with the 4" < <(sample_client_screen 4)
# The keys come as before the stop (a terminal left in line mode would
# echo the arrow key): the 4 rubbed out, 3 leaves for the menu.
tmx send-keys -t walk Up BSpace
expect_screen "the 4 rubbed out after fg" < <(sample_client_screen "")
tmx send-keys -t walk 3 Enter
expect_screen "the main menu after the module taken up again" < <(main_menu "")

# Narrower than the screen: every line wraps, and one line above the
# prompt says why; 80 x 24 again (the text area's own size), the screen is
# as it should be and nothing is said.
narrow_main_menu() {
  main_menu "$1" | sed '$i\
WINDOW 60 X 25 TOO SMALL - NEED 80 X 24' | fold -w 60 | tail -n 25
}
tmx send-keys -t walk 2
tmx resize-window -t walk -x 60 -y 25
expect_screen "the main menu in a window of 60 columns" < <(narrow_main_menu 2)
tmx resize-window -t walk -x 80 -y 24
expect_screen "the main menu in a window of 80 x 24" < <(main_menu 2)
tmx send-keys -t walk BSpace 5 Enter
shell_prompt
tmx send-keys -t walk -l "echo \"status \$?\"; stty -a > '$scratch/stty'"
tmx send-keys -t walk Enter
for _ in $(seq 200); do [ -s "$scratch/stty" ] && break; sleep 0.1; done
grep -qx 'status 0' <<<"$(screen_now)" || fail "leaving the package from the shell did not end with status 0"
expect_sane_terminal

echo "walk passed"
