#!/usr/bin/env bash
# End to end: scripts/local-play with the game's executable, the loopback fakes and the sign-in emulator.
# A new player who signs in as a guest, answers the first survey slides, takes the free companion and
# reaches the chat after the rest of the survey, a new player who signs up by
# e-mail (verification mail sent again, the address verified in the emulator), a script that fails, a wait
# past its limit, a quit during the start-up, a stop signal while the game waits for its terminal, and a
# returning player (signed in by e-mail once, then back with the stored sign-in to chat, once with the
# companion's service answering, once with it stalled, once by voice note before reading the companion's
# memories, once meeting and unlocking a new companion, once dressing the companion, once redecorating and
# touching the room, once touring every screen from the main menu before logging out, after which another
# player signs in); each time every process
# that local play started must be gone afterwards, with its temporary folder. The scripts wait for the game
# with wait-for (a text or a screen, with a limit) and every run of the game is bounded; fixed waits only
# let a few seconds of play pass. Each run's log goes to its own file (LUMAKIN_LOG_PATH).
# The returning player also claims a daily and a level reward.
#   tests/scripts/local_play_test.sh BUILD_DIR
set -uo pipefail
build_dir=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumakin-local-play-test-XXXXXX")
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

expect_in() {
    local file=$1 text=$2
    grep -qF -- "$text" "$file" || fail "$(basename "$file") lacks: $text"
}

expect_not_in() {
    local file=$1 text=$2
    ! grep -qF -- "$text" "$file" || fail "$(basename "$file") has: $text"
}

# The screens of the first run that a returning player passes over.
expect_no_first_run_screens() {
    local file=$1 kind
    for kind in UserInitialOnboardingGameScreen UserAuthenticationGameScreen UserNameSelectGameScreen \
        UserOnboardingGameScreen; do
        expect_not_in "$file" "[screen $kind"
    done
}

# Every process group local play reported (its services and the game) has ended, and its folder is gone.
expect_all_stopped() {
    local err=$1 pid
    local pids
    pids=$(grep -o '(pid [0-9]*)' "$err" | grep -o '[0-9]*')
    [[ $(wc -w <<<"$pids") -eq 5 ]] || fail "expected five started processes in: $(cat "$err")"
    for pid in $pids; do
        if kill -0 -- "-$pid" 2>/dev/null || kill -0 "$pid" 2>/dev/null; then
            fail "process $pid is still running"
            kill -KILL -- "-$pid" "$pid" 2>/dev/null
        fi
    done
    [[ -z $(ls -A "$scratch/tmp") ]] || fail "left behind: $(ls -A "$scratch/tmp")"
}

# No log line among the screen lines, and none at error level in the run's log.
expect_clean_log() {
    local out=$1 log=$2
    expect_not_in "$out" "[Information]"
    expect_not_in "$out" "[Error]"
    [[ -s $log ]] || fail "$(basename "$log") is empty or missing"
    expect_not_in "$log" "[Exception]"
    expect_not_in "$log" "[Error]"
}

# Bounded: a local play that hangs is stopped as a user would stop it. In the foreground, so that the stop
# signal goes to local play alone, once, and its clean-up stops the rest.
run_local_play() {
    TMPDIR="$scratch/tmp" timeout --foreground -k 20 300 "$source_dir/scripts/local-play" "$build_dir" "$@"
}

mkdir -p "$scratch/tmp"
unset LUMAKIN_PREFS_PATH

echo "== a new player signs in as a guest"
cat >"$scratch/play.txt" <<'SCRIPT'
# the start-up: launch tasks against the AI service, the sign-in check
wait-for screen UserInitialOnboardingGameScreen 120
press ContinueButton
press ContinueButton
press ContinueButton
press "Continue as guest"
# the sign-in, then the player's data from the backend
wait-for screen UserNameSelectGameScreen 60
# an empty name is refused without a word from the view
press ConfirmButton
type NameField Robin
press ConfirmButton
wait-for screen UserOnboardingGameScreen 60
# the survey's first part: an intro, then three questions
press NextButton
press Option2
press NextButton
press Option3
press NextButton
press Option4
press Option1
press NextButton
wait-for screen NpcSelectGameScreen 60
# the companion choice: Pebble is free for a new player, Bramble is not
press NextNpcButton
show
press PreviousNpcButton
press ContinueButton
wait 2
# the rest of the survey, then the chat
type AboutYouField I like long walks
press NextButton
show
press Option1
press NextButton
wait-for screen AiNpcChatGameScreen 60
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests1.log" LUMAKIN_LOG_PATH="$scratch/log1" \
    run_local_play --script "$scratch/play.txt" >"$scratch/out1" 2>"$scratch/err1"
status=$?
cat "$scratch/out1"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err1")"
address_of() { sed -n "s|^local play: $1 on \(http://[^ ]*\) (pid [0-9]*)\$|\1|p" "$scratch/err1"; }
backend=$(address_of "fake backend")
ai=$(address_of "fake AI character service")
auth=$(address_of "sign-in emulator")
[[ $backend == http://127.0.0.1:* && $ai == http://127.0.0.1:* && $auth == http://127.0.0.1:* ]] ||
    fail "service addresses missing: $(cat "$scratch/err1")"
expect_in "$scratch/out1" "[screen UserInitialOnboardingGameScreen, view InitialOnboarding]"
expect_in "$scratch/out1" "label UiRoot/Views/InitialOnboardingView/Slide1/Title \"Welcome to Lumakin\""
# a press prints what it changed: the next slide, and the one that went
expect_in "$scratch/out1" "label UiRoot/Views/InitialOnboardingView/Slide2/Title \"Chat with them\""
expect_in "$scratch/out1" "hidden label UiRoot/Views/InitialOnboardingView/Slide1/Title \"Welcome to Lumakin\""
expect_in "$scratch/out1" "[screen UserAuthenticationGameScreen, view SignInSelect]"
expect_in "$scratch/out1" "button UiRoot/Views/SignInSelectView/GuestButton \"Continue as guest\""
expect_in "$scratch/out1" "> press \"Continue as guest\""
expect_in "$scratch/out1" "[screen UserNameSelectGameScreen, view UserNameSelection]"
expect_in "$scratch/out1" "input UiRoot/Views/UserNameSelectionView/NameField \"\" placeholder \"Your name\""
[[ $(grep -A1 -F "> press ConfirmButton" "$scratch/out1" | head -2 | tail -1) == "nothing changed" ]] ||
    fail "an empty name is not said to change nothing"
expect_in "$scratch/out1" "input UiRoot/Views/UserNameSelectionView/NameField \"Robin\" focused"
survey="UiRoot/Views/UserOnboardingRootView"
expect_in "$scratch/out1" "[screen UserOnboardingGameScreen, view UserOnboarding]"
expect_in "$scratch/out1" "label $survey/Welcome/Question \"Before you meet your companion\""
expect_in "$scratch/out1" "label $survey/Familiarity/Question \"Have you had an AI companion before?\""
expect_in "$scratch/out1" "button $survey/Familiarity/Option2 \"I've tried one\""
# the first part ends at the companion choice; the free companion goes on to the rest of the survey
select="UiRoot/Views/NpcSelectRootView"
expect_in "$scratch/out1" "[screen NpcSelectGameScreen, view NpcSelect]"
expect_in "$scratch/out1" "label $select/PersonalityInfo/NpcName \"Pebble\""
expect_in "$scratch/out1" "label $select/UnlockedGroup/SelectLabel \"Select Pebble\""
expect_in "$scratch/out1" "label $select/LockedGroup/UnlockLabel \"Unlock Bramble\""
expect_in "$scratch/out1" "label $survey/Personal/Question"
expect_in "$scratch/out1" "label $survey/UserMotive/Question \"What would you like from your companion?\""
expect_in "$scratch/out1" "[screen AiNpcChatGameScreen, view Chat]"
grep -qF '"path":"/set-user-name","body":"Robin"' "$scratch/requests1.log" ||
    fail "the backend was not told the name: $(cat "$scratch/requests1.log")"
grep -qF '"path":"/unlock-npc","body":{"ProductId":"","UnlockableId":"npc_pebble"}' "$scratch/requests1.log" ||
    fail "the free companion was not unlocked: $(cat "$scratch/requests1.log")"
grep -qF '/user-onboarding-survey' "$scratch/requests1.log" || fail "the survey answers were not saved"
expect_in "$scratch/err1" "lumakin: log lines go to $scratch/log1"
expect_clean_log "$scratch/out1" "$scratch/log1"
expect_all_stopped "$scratch/err1"

echo "== a new player signs up by e-mail"
# Driven through a pipe: the address is verified in the emulator between the sign-up and the sign-in.
mkfifo "$scratch/signup-input"
trap '' PIPE # a game that ended early fails the writes below instead of ending this script
LUMAKIN_LOG_PATH="$scratch/log8" TMPDIR="$scratch/tmp" timeout --foreground -k 20 300 \
    "$source_dir/scripts/local-play" "$build_dir" <"$scratch/signup-input" >"$scratch/out8" 2>"$scratch/err8" &
play=$!
exec 4>"$scratch/signup-input"
send() { printf '%s\n' "$@" >&4; }
signup_email="sky@lumakin.test"
send "wait-for screen UserInitialOnboardingGameScreen 120" "press ContinueButton" "press ContinueButton" "press ContinueButton" "press EmailButton" \
    "press SignUpButton" "type NewEmailField $signup_email" "type NewPasswordField kite-42-purple" \
    "type ConfirmPasswordField kite-42-purple" "press CreateAccountButton"
# The links of the verification mails the emulator holds for the address, one a line, oldest first.
verify_links() {
    curl -s "$emulator/emulator/v1/projects/demo-lumakin/oobCodes" | node -e '
        let text = ""; process.stdin.on("data", d => text += d).on("end", () => {
            for (const code of JSON.parse(text).oobCodes || [])
                if (code.email === process.argv[1] && code.requestType === "VERIFY_EMAIL")
                    console.log(code.oobLink);
        });' "$signup_email"
}
# Waits (while the game runs) until the emulator holds that many mails for the address.
links=""
wait_for_links() {
    for _ in $(seq 2400); do
        kill -0 "$play" 2>/dev/null || return
        if [[ -n $emulator ]]; then
            links=$(verify_links)
            [[ $(wc -w <<<"$links") -ge $1 ]] && return
        else
            emulator=$(sed -n 's|^local play: sign-in emulator on \(http://[^ ]*\) (pid [0-9]*)$|\1|p' "$scratch/err8")
        fi
        sleep 0.1
    done
}
emulator=""
wait_for_links 1
send "wait-for text \"We've sent an email to $signup_email\" 60" "press ResendConfirmationButton"
wait_for_links 2
[[ $(wc -w <<<"$links") -eq 2 ]] || fail "expected two verification mails (sign-up and resend), got: $links"
# Opening the latest mail's link, as the player would.
curl -s "$(tail -n1 <<<"$links")" | grep -qF "successfully verified" || fail "the address was not verified"
send "press ContinueToSignInButton" "type EmailField $signup_email" "type PasswordField kite-42-purple" \
    "press SignInButton" "wait-for screen UserNameSelectGameScreen 60" "type NameField Sky" "press ConfirmButton" \
    "wait-for screen UserOnboardingGameScreen 60" "quit"
exec 4>&-
trap - PIPE
wait "$play"
status=$?
cat "$scratch/out8"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err8")"
expect_in "$scratch/out8" "[screen UserEmailSignUpGameScreen, view EmailSignUp]"
expect_in "$scratch/out8" \
    "label UiRoot/Views/EmailSignUpView/Layout/Form/ConfirmationPanel/ConfirmationText \"We've sent an email to $signup_email to confirm your email address.\""
expect_in "$scratch/out8" "[screen UserEmailSignInGameScreen, view EmailSignIn]"
expect_in "$scratch/out8" "[screen UserNameSelectGameScreen, view UserNameSelection]"
expect_in "$scratch/out8" "[screen UserOnboardingGameScreen, view UserOnboarding]"
expect_not_in "$scratch/out8" "error:"
expect_not_in "$scratch/out8" "label UiRoot/Views/EmailSignUpView/Error"
expect_not_in "$scratch/out8" "label UiRoot/Views/EmailSignInView/Error"
expect_clean_log "$scratch/out8" "$scratch/log8"
expect_all_stopped "$scratch/err8"

# A script whose command fails: exit status 1, the command's error printed, everything stopped.
expect_failing_script() {
    local name=$1 script=$2 error=$3
    printf '%b' "$script" >"$scratch/$name.txt"
    LUMAKIN_LOG_PATH="$scratch/$name.log" run_local_play --script "$scratch/$name.txt" \
        >"$scratch/$name.out" 2>"$scratch/$name.err"
    local status=$?
    [[ $status -eq 1 ]] || fail "$name: exit status $status"
    expect_in "$scratch/$name.out" "$error"
    expect_all_stopped "$scratch/$name.err"
}

echo "== a script that fails"
expect_failing_script fail 'wait-for screen UserInitialOnboardingGameScreen 120\npress Nowhere\nquit\n' \
    "error: No object \`Nowhere\`"

echo "== a wait that times out"
expect_failing_script timeout 'wait-for text "Nobody says this" 2\nquit\n' \
    "error: wait-for: no text with \"Nobody says this\" showed within 2 s"

echo "== quit during the start-up"
# The launch tasks are still running: the quit cancels them, which is no failure.
printf 'quit\n' >"$scratch/quit.txt"
LUMAKIN_LOG_PATH="$scratch/log2c" run_local_play --script "$scratch/quit.txt" >"$scratch/out2c" 2>"$scratch/err2c"
status=$?
[[ $status -eq 0 ]] || fail "exit status $status after quitting at once"
expect_clean_log "$scratch/out2c" "$scratch/log2c"
expect_all_stopped "$scratch/err2c"

echo "== stopped while the game waits for its terminal"
mkfifo "$scratch/input"
LUMAKIN_LOG_PATH="$scratch/log3" TMPDIR="$scratch/tmp" timeout --foreground -k 20 300 "$source_dir/scripts/local-play" "$build_dir" \
    <"$scratch/input" >"$scratch/out3" 2>"$scratch/err3" &
play=$!
exec 3>"$scratch/input" # the terminal stays open and silent
for _ in $(seq 1800); do
    grep -q '^\[screen UserInitialOnboardingGameScreen' "$scratch/out3" && break
    kill -0 "$play" 2>/dev/null || break
    sleep 0.1
done
grep -q '^\[screen UserInitialOnboardingGameScreen' "$scratch/out3" || fail "the game did not show its screen: $(cat "$scratch/err3")"
kill -TERM "$play"
wait "$play"
status=$?
exec 3>&-
[[ $status -eq 143 ]] || fail "exit status $status after SIGTERM"
expect_all_stopped "$scratch/err3"

echo "== a returning player"
# Known to the sign-in emulator (an e-mail account) and to the backend (name and survey done).
mkdir -p "$scratch/returning/auth/auth_export"
echo '{"version": "local-play", "auth": {"version": "local-play", "path": "auth_export"}}' \
    >"$scratch/returning/auth/firebase-export-metadata.json"
echo '{"signIn": {"allowDuplicateEmails": false}}' >"$scratch/returning/auth/auth_export/config.json"
cat >"$scratch/returning/auth/auth_export/accounts.json" <<'JSON'
{"users": [{"localId": "returning-player", "email": "mira@lumakin.test", "emailVerified": true,
            "rawPassword": "purple-kite-42",
            "providerUserInfo": [{"providerId": "password", "email": "mira@lumakin.test",
                                  "federatedId": "mira@lumakin.test", "rawId": "mira@lumakin.test"}]}]}
JSON
cat >"$scratch/returning/seed.json" <<'JSON'
{"Users": {"returning-player": {"UserName": "Mira", "IsOnboardingComplete": true,
  "Choices": {"AgeRange": "25-34", "DownloadReason": "Curious", "Familiarity": "New",
              "Personal": "I fly kites", "UserMotive": "Fun"},
  "InventoryData": {"ItemCounts": {"npc_bramble": 1}}, "CurrencyData": {"Coins": 250, "Diamonds": 7},
  "TutorialStatusData": {"TutorialLastCompletedSteps": {"ChatTutorial": 2, "CaringTutorial": 3, "ShopTutorial": 3}},
  "NpcData": {"SelectedNpcId": "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e",
              "Collection": {"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":
                             {"ExperiencePoints": 12, "RewardsClaimed": 0, "CustomizationOptions": null}}}}}}
JSON
returning_play() {
    LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
        LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/seed.json" \
        LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" run_local_play "$@"
}
# Signing in on this device: the name, survey and companion screens are passed over to the chat.
cat >"$scratch/sign-in.txt" <<'SCRIPT'
wait-for screen UserInitialOnboardingGameScreen 120
press ContinueButton
press ContinueButton
press ContinueButton
press EmailButton
type EmailField mira@lumakn.test
replace EmailField mira@lumakin.test
type PasswordField purple-kite-42
press SignInButton
wait-for screen AiNpcChatGameScreen 60
quit
SCRIPT
LUMAKIN_LOG_PATH="$scratch/log4" returning_play --script "$scratch/sign-in.txt" >"$scratch/out4" 2>"$scratch/err4"
status=$?
cat "$scratch/out4"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err4")"
expect_in "$scratch/out4" "[screen UserEmailSignInGameScreen, view EmailSignIn]"
expect_in "$scratch/out4" "input UiRoot/Views/EmailSignInView/Layout/Form/EmailField \"mira@lumakin.test\" focused"
expect_not_in "$scratch/out4" "[screen UserNameSelectGameScreen"
expect_not_in "$scratch/out4" "[screen UserOnboardingGameScreen"
expect_not_in "$scratch/out4" "[screen NpcSelectGameScreen"
expect_in "$scratch/out4" "[screen AiNpcChatGameScreen, view Chat]"
expect_all_stopped "$scratch/err4"

transcript="UiRoot/Views/AiNpcChatView/Transcript/Viewport/Content"
# The companion's records as last posted with "set-npc-data", one line per post.
posted_experience() {
    node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
             for (const line of lines) {
                 const request = JSON.parse(line);
                 if (request.path === "/set-npc-data")
                     console.log(request.body.Collection[process.argv[2]].ExperiencePoints);
             }' "$1" b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e
}
# The chat log entries the backend received, as "message -> reply".
logged_chat() {
    node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
             for (const line of lines) {
                 const request = JSON.parse(line);
                 if (request.path === "/user-chat-message-v2")
                     console.log(request.body.Request.message + " -> " + request.body.Response.message.content);
             }' "$1"
}

echo "== a returning player chats"
# Back with the sign-in stored on the device: every first-run screen is passed over, the companion
# greets the player, and the player types "hi".
cat >"$scratch/chat.txt" <<'SCRIPT'
wait-for text "What shall we talk about?" 120
type Input hi
submit Input
wait-for text "Tell me more." 60
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests5.log" LUMAKIN_LOG_PATH="$scratch/log5" \
    returning_play --script "$scratch/chat.txt" >"$scratch/out5" 2>"$scratch/err5"
status=$?
cat "$scratch/out5"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err5")"
expect_no_first_run_screens "$scratch/out5"
expect_in "$scratch/out5" "[screen AiNpcChatGameScreen, view Chat]"
# Read from the printed lines (no show): each bubble once, when it has typed out.
expect_in "$scratch/out5" \
    "input $transcript/Message2/TextContainer/Text \"Hi Mira! It's so good to see you. What shall we talk about?\""
expect_in "$scratch/out5" "input $transcript/Message3/TextContainer/Text \"hi\""
# The balances of the player's data, over the chat.
expect_in "$scratch/out5" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count \"250\""
expect_in "$scratch/out5" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Diamonds/Count \"7\""
expect_in "$scratch/out5" \
    "input $transcript/Message4/TextContainer/Text \"You said \\\"hi\\\". I love hearing that! Tell me more.\""
expect_in "$scratch/out5" "typing $transcript/Message4"
[[ $(grep -c -F "input $transcript/Message4/TextContainer/Text" "$scratch/out5") -eq 1 ]] ||
    fail "the reply is printed more than once"
expect_not_in "$scratch/out5" "> show"
expect_clean_log "$scratch/out5" "$scratch/log5"
expect_all_stopped "$scratch/err5"
logged=$(logged_chat "$scratch/requests5.log")
[[ $logged == *'hi -> You said "hi". I love hearing that! Tell me more.'* ]] ||
    fail "the backend's chat log lacks the exchange: $logged"
# One point for the greeting, one for the reply to "hi", each saved as it was earned.
experience=$(posted_experience "$scratch/requests5.log" | tr '\n' ' ')
[[ $experience == "13 14 " ]] || fail "friendship points posted: $experience"
grep -qF 'Authorization' "$scratch/requests5.log" && fail "the request log holds a header"

echo "== a returning player claims rewards"
# From the chat to the rewards screen: day 1 of the daily rewards, then level 1 of Bramble's level rewards
# (12 points: level 2), each granted at once and recorded by the backend; the accepted day schedules the
# daily-reward reminder (the chat asked for the permission, which the desktop grants).
rewards="UiRoot/Views/RewardsView/Panel"
cat >"$scratch/rewards.txt" <<SCRIPT
wait-for text "What shall we talk about?" 120
press RewardsButton
wait-for screen RewardsGameScreen 30
press $rewards/DailyPage/Day1/UnlockedOverlay/ClaimButton
wait-for text DailyPage/Day1/ClaimedOverlay 30
show
press LevelsTab
press $rewards/LevelsPage/Viewport/Content/Level1/UnlockedOverlay/ClaimButton
wait-for text Level1/ClaimedOverlay 30
show
notifications
press CloseButton
wait-for screen AiNpcChatGameScreen 30
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests11.log" LUMAKIN_LOG_PATH="$scratch/log11" \
    returning_play --script "$scratch/rewards.txt" >"$scratch/out11" 2>"$scratch/err11"
status=$?
cat "$scratch/out11"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err11")"
expect_in "$scratch/out11" "[screen RewardsGameScreen, view Rewards]"
expect_in "$scratch/out11" "label $rewards/DailyPage/Day1/Counter \"Day 1\""
expect_in "$scratch/out11" "label $rewards/DailyPage/Day1/ClaimedOverlay/Label \"Claimed\""
expect_in "$scratch/out11" "label $rewards/DailyPage/Day2/LockedOverlay/Label \"Locked\""
expect_in "$scratch/out11" "label $rewards/DailyPage/Day7/Rewards/Reward2/Amount \"5\""
expect_in "$scratch/out11" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count \"300\""
expect_in "$scratch/out11" "label $rewards/LevelsPage/Viewport/Content/Level1/ClaimedOverlay/Label \"Claimed\""
expect_in "$scratch/out11" "button $rewards/LevelsPage/Viewport/Content/Level2/UnlockedOverlay/ClaimButton \"Claim\""
expect_in "$scratch/out11" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count \"400\""
expect_in "$scratch/out11" "DailyRewardReminder at "
expect_in "$scratch/out11" ": Your rewards are ready to claim! Don't miss out!: Daily rewards are here! Tap to collect them now!"
expect_clean_log "$scratch/out11" "$scratch/log11"
expect_all_stopped "$scratch/err11"
claims=$(node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
                  for (const line of lines) {
                      const request = JSON.parse(line);
                      if (request.path === "/daily-rewards-v2" || request.path === "/set-level-rewards-v4")
                          console.log(request.path + " " + JSON.stringify(request.body));
                  }' "$scratch/requests11.log" | tr '\n' ' ')
[[ $claims == "/daily-rewards-v2 null /set-level-rewards-v4 \"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e\" " ]] ||
    fail "claims sent: $claims"

echo "== a returning player meets and unlocks a new companion"
# Level 3 of Bramble's level rewards brings the diamonds from 18 to 20: the invitation shows, opens the
# selection, and Wisp (20 diamonds) is unlocked and taken, then the outfits follow.
select="UiRoot/Views/NpcSelectRootView"
sed -e 's/"Diamonds": 7/"Diamonds": 18/' -e 's/"ExperiencePoints": 12, "RewardsClaimed": 0/"ExperiencePoints": 30, "RewardsClaimed": 2/' \
    "$scratch/returning/seed.json" >"$scratch/returning/seed-unlock.json"
cat >"$scratch/unlock.txt" <<SCRIPT
wait-for screen AiNpcChatGameScreen 120
press RewardsButton
wait 1
press LevelsTab
wait 1
press $rewards/LevelsPage/Viewport/Content/Level3/UnlockedOverlay/ClaimButton
wait 3
show
press MeetNewFriendButton
wait 1
press NextNpcButton
show
press UnlockButton
show
press UnlockNpcButton
wait 3
show
press ContinueButton
wait-for screen NpcCustomizationGameScreen 30
quit
SCRIPT
LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
    LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/seed-unlock.json" \
    LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" \
    LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests15.log" LUMAKIN_LOG_PATH="$scratch/log15" \
    run_local_play --script "$scratch/unlock.txt" >"$scratch/out15" 2>"$scratch/err15"
status=$?
cat "$scratch/out15"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err15")"
expect_in "$scratch/out15" "button UiRoot/Overlays/NewCharacterPopup/Panel/MeetNewFriendButton \"Meet them\""
expect_in "$scratch/out15" "[screen NpcSelectGameScreen, view NpcSelect]"
expect_in "$scratch/out15" "label $select/UnlockedGroup/SelectLabel \"Select Bramble\""
expect_in "$scratch/out15" "label $select/LockedGroup/UnlockLabel \"Unlock Wisp\""
expect_in "$scratch/out15" "label $select/RequirementsPanel/Requirements/RequirementsSlot/Text \"20 Diamonds\""
expect_in "$scratch/out15" "label $select/UnlockedGroup/SelectLabel \"Select Wisp\""
expect_in "$scratch/out15" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Diamonds/Count \"0\""
expect_in "$scratch/out15" "[screen NpcCustomizationGameScreen, view NpcCustomization]"
expect_clean_log "$scratch/out15" "$scratch/log15"
expect_all_stopped "$scratch/err15"
grep -F '"path":"/unlock-npc"' "$scratch/requests15.log" | grep -qF 'shop_npc_wisp' ||
    fail "Wisp was not bought: $(cat "$scratch/requests15.log")"

echo "== the companion's service stalls"
# The greeting and the first "hi" are held by the service: after 20 s of game time the companion
# answers with the time-out reply, and the retry button on "hi" sends it again.
cat >"$scratch/stall.txt" <<SCRIPT
wait-for screen AiNpcChatGameScreen 120
type Input hi
submit Input
wait-for text "•••" 30
wait-for text "Sorry! Dozed off for a bit." 60
press $transcript/Message2/TextContainer/Retry
wait-for text "You said \\"hi\\"." 60
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_AI_STALL_CHAT=2 LUMAKIN_LOG_PATH="$scratch/log6" \
    returning_play --script "$scratch/stall.txt" >"$scratch/out6" 2>"$scratch/err6"
status=$?
cat "$scratch/out6"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err6")"
expect_in "$scratch/out6" "input $transcript/Typing/TextContainer/Text \"•••\""
expect_in "$scratch/out6" "button $transcript/Message2/TextContainer/Retry \"Retry\""
expect_in "$scratch/out6" \
    "input $transcript/Message3/TextContainer/Text \"Sorry! Dozed off for a bit. What were you saying?\""
expect_in "$scratch/out6" "hidden button $transcript/Message2/TextContainer/Retry \"Retry\""
expect_in "$scratch/out6" "input $transcript/Message4/TextContainer/Text \"hi\""
expect_in "$scratch/out6" "input $transcript/Message5/TextContainer/Text \"You said \\\"hi\\\"."
expect_all_stopped "$scratch/err6"

echo "== a returning player opened by a friend's invite link"
# Another known player, and friendship one point short of level 5: the greeting brings the feedback
# prompt (once in the run), the stored sign-in sends one friend request, the social screen lists the
# friend and the share sheet prints the player's own invite link.
sed -e 's/"ExperiencePoints": 12/"ExperiencePoints": 36/' \
    -e 's/^{"Users": {/{"Users": {"kite-friend": {"UserName": "Juno", "IsOnboardingComplete": true}, /' \
    "$scratch/returning/seed.json" >"$scratch/returning/invited-seed.json"
cat >"$scratch/invite.txt" <<'SCRIPT'
wait-for text "Enjoying Lumakin?" 120
press NotNowButton
type Input hi
submit Input
wait-for text "Tell me more." 60
screen SocialGameScreen
wait-for text Juno 30
press ShareLinkButton
notifications
quit
SCRIPT
LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
    LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/invited-seed.json" \
    LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" \
    LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests9.log" LUMAKIN_LOG_PATH="$scratch/log9" \
    run_local_play --script "$scratch/invite.txt" --link "lumakin://open?invite=kite-friend" \
    >"$scratch/out9" 2>"$scratch/err9"
status=$?
cat "$scratch/out9"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err9")"
expect_in "$scratch/out9" "[screen AiNpcChatGameScreen, view Chat]"
[[ $(grep -c '^label .*FeedbackView/InitialPopUp/Question "Enjoying Lumakin?"' "$scratch/out9") -eq 1 ]] ||
    fail "the feedback prompt did not show exactly once"
expect_in "$scratch/out9" "[screen SocialGameScreen, view Social]"
expect_in "$scratch/out9" "label UiRoot/Views/SocialView/Friends/FriendSlot/Name \"Juno\""
expect_in "$scratch/out9" "[share] Lumakin: Add me as a friend! https://lumakin.invalid/invite/returning-player"
expect_in "$scratch/out9" "[notifications] "
expect_clean_log "$scratch/out9" "$scratch/log9"
expect_all_stopped "$scratch/err9"
requests=$(node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
                    for (const line of lines) {
                        const request = JSON.parse(line);
                        if (request.path === "/set-social-data") console.log(request.body);
                    }' "$scratch/requests9.log")
[[ $requests == "kite-friend" ]] || fail "friend requests sent: $requests"

echo "== a returning player sends a voice note and reads the companion's memories"
# The microphone speaks the sample recording; a tap starts the note, a second tap sends it. The fake
# transcription function knows the recording's words; the companion answers them and remembers them.
cat >"$scratch/voice.txt" <<'SCRIPT'
wait-for text "What shall we talk about?" 120
voice content/voice/hello.wav
press Microphone
# the recording (1.6 s of speech) runs until its clock shows two seconds
wait-for text 00:02 30
press Microphone
wait-for text "let me think about that." 60
screen MemoriesGameScreen
wait-for text MemorySlot/Description 30
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests10.log" LUMAKIN_LOG_PATH="$scratch/log10" \
    returning_play --script "$scratch/voice.txt" >"$scratch/out10" 2>"$scratch/err10"
status=$?
cat "$scratch/out10"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err10")"
expect_in "$scratch/out10" "microphone: each recording speaks content/voice/hello.wav"
expect_in "$scratch/out10" "/TextContainer/Text \"Hello! What did you do today?\""
expect_in "$scratch/out10" \
    "/TextContainer/Text \"Good question! You asked \\\"Hello! What did you do today?\\\" - let me think about that.\""
expect_in "$scratch/out10" "[screen MemoriesGameScreen, view Memories]"
expect_in "$scratch/out10" \
    "label UiRoot/Views/MemoriesView/List/Viewport/Content/MemorySlot/Description \"Hello! What did you do today?\""
expect_clean_log "$scratch/out10" "$scratch/log10"
expect_all_stopped "$scratch/err10"
logged=$(logged_chat "$scratch/requests10.log")
[[ $logged == *'Hello! What did you do today? -> Good question!'* ]] ||
    fail "the backend's chat log lacks the voice note: $logged"

echo "== a returning player dresses the companion"
# The companion choice cannot continue yet: `outfits` shows the screen it leads a returning player to.
# Bramble was never dressed and wears its default tank top and skirt; the player owns the dungarees and
# the hoodie. The dungarees clear top and bottom, the hoodie then goes over them; each change is saved
# at once, and Continue leads on to the chat.
sed -e 's/"ItemCounts": {"npc_bramble": 1}/"ItemCounts": {"npc_bramble": 1, "fullbody_overalls": 1, "top_hoodie": 1}/' \
    "$scratch/returning/seed.json" >"$scratch/returning/outfit-seed.json"
cat >"$scratch/outfits.txt" <<'SCRIPT'
wait-for screen AiNpcChatGameScreen 120
outfits
wait 2
press FullBodyTab
wait 1
press fullbody_overalls
press TopTab
wait 1
press top_hoodie
wait 2
show
press ContinueButton
wait 3
quit
SCRIPT
LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
    LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/outfit-seed.json" \
    LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" \
    LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests12.log" LUMAKIN_LOG_PATH="$scratch/log12" \
    run_local_play --script "$scratch/outfits.txt" >"$scratch/out12" 2>"$scratch/err12"
status=$?
cat "$scratch/out12"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err12")"
grid="UiRoot/Views/NpcCustomizationView/Grid"
expect_in "$scratch/out12" "[screen NpcCustomizationGameScreen, view NpcCustomization]"
expect_in "$scratch/out12" "button $grid/top_tanktop \"Striped Tank Top\""
expect_in "$scratch/out12" "button $grid/top_hoodie \"Hoodie\""
expect_in "$scratch/out12" "toggle $grid/top_hoodie/SelectionRing \"Worn\" on"
expect_not_in "$scratch/out12" "$grid/top_tanktop/SelectionRing"
expect_not_in "$scratch/out12" "$grid/top_turtleneck"
expect_in "$scratch/out12" "[screen AiNpcChatGameScreen, view Chat]"
expect_clean_log "$scratch/out12" "$scratch/log12"
expect_all_stopped "$scratch/err12"
# The outfits posted with "set-npc-data", one line per post: none at first (the greeting's friendship
# point), then the dungarees, then the hoodie over them; later saves carry the same outfit.
outfits=$(node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
                   for (const line of lines) {
                       const request = JSON.parse(line);
                       if (request.path === "/set-npc-data")
                           console.log(JSON.stringify(request.body.Collection[process.argv[2]].CustomizationOptions));
                   }' "$scratch/requests12.log" b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e | uniq | tr '\n' ' ')
[[ $outfits == 'null {"Top":"","Bottom":"","FullBody":"fullbody_overalls"} {"Top":"top_hoodie","Bottom":"","FullBody":"fullbody_overalls"} ' ]] ||
    fail "outfits posted: $outfits"

echo "== a returning player redecorates the room and touches it"
# In the editor the chair slot steps to the other chair the player owns, which is saved; then back to the
# first chair, which is discarded. On the caring screen a tap where the room lists the exercise ball starts
# the exercise.
cat >"$scratch/room.txt" <<'SCRIPT'
wait-for screen AiNpcChatGameScreen 120
screen DecorationEditGameScreen
wait 3
press SlotButton_chair
wait 1
press NextDecorationButton
wait 2
press DecorationBackButton
wait 1
press SaveButton
wait 3
room
press SlotButton_chair
wait 1
press NextDecorationButton
wait 2
room
press DecorationBackButton
wait 1
press DiscardButton
wait 1
press ConfirmDiscardButton
wait 3
room
screen CaringGameScreen
wait 3
room
tap 859 897
wait 3
room
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests13.log" LUMAKIN_LOG_PATH="$scratch/log13" \
    returning_play --script "$scratch/room.txt" >"$scratch/out13" 2>"$scratch/err13"
status=$?
cat "$scratch/out13"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err13")"
expect_in "$scratch/out13" "[screen DecorationEditGameScreen, view DecorationEdit]"
chairs=$(grep -F "[room] slot chair:" "$scratch/out13" | tr '\n' ';')
[[ $chairs == "[room] slot chair: chair_stool in color_white;[room] slot chair: chair_wooden in color_oak;[room] slot chair: chair_stool in color_white;"* ]] ||
    fail "the chair slot showed: $chairs"
expect_clean_log "$scratch/out13" "$scratch/log13"
expect_all_stopped "$scratch/err13"
decorations=$(node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
                       for (const line of lines) {
                           const request = JSON.parse(line);
                           if (request.path === "/set-decoration-v1") console.log(JSON.stringify(request.body));
                       }' "$scratch/requests13.log")
[[ $decorations == '{"DecorationLocationId":"chair","DecorationObjectId":"chair_stool","DecorationColorId":"color_white"}' ]] ||
    fail "decorations posted: $decorations"
actions=$(node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
                   for (const line of lines) {
                       const request = JSON.parse(line);
                       if (request.path === "/npc-checklist-action-v5") console.log(request.body.RequestType);
                   }' "$scratch/requests13.log")
[[ $actions == "Exercise" ]] || fail "care actions posted: $actions"

echo "== a returning player shops"
# From the menu's shop button: every tab, the crown previewed on the companion, an apple and the armchair
# bought (250 coins, then 240, then 40), the carpet too dear, "Cosmetics" rotated for a diamond (7, then 6)
# and the stand-in ad watched for one (back to 7), with the countdown to the next.
shop="UiRoot/Views/ShopView"
cat >"$scratch/shop.txt" <<SCRIPT
wait-for screen AiNpcChatGameScreen 120
press MenuButton
wait 1
press ShopButton
wait-for screen ShopGameScreen 30
wait 2
show
press $shop/Items/Tabs/Decorations
wait 2
press $shop/Items/Tabs/Diamonds
wait 2
press $shop/Items/Tabs/Gift
wait 2
press $shop/Items/Tabs/Care
wait 2
press $shop/Items/Tabs/Food
wait 2
show
press $shop/Items/Grid/Content/ItemListSlot[0]/ItemButton
wait 1
press BuyButton
wait 3
show
press OkButton
press BackButton
wait 2
press $shop/Items/Tabs/Cosmetics
wait 2
press $shop/Items/Grid/Content/ItemListSlot[1]/ItemButton
wait 2
room
press BackButton
wait 2
press $shop/Items/Tabs/Decorations
wait 2
press $shop/Items/Grid/Content/ItemListSlot[0]/ItemButton
wait 1
press BuyButton
wait 3
show
press OkButton
press BackButton
wait 2
press $shop/Items/Grid/Content/ItemListSlot[1]/ItemButton
wait 1
press BuyButton
wait 3
show
press OkButton
press BackButton
wait 2
press $shop/Items/Tabs/Cosmetics
wait 2
press RefreshButton
press YesButton
wait 3
show
press $shop/Items/Tabs/Diamonds
wait 2
press $shop/Items/Grid/Content/ItemListSlot[0]/ItemButton
wait 2
press BuyButton
wait 5
show
quit
SCRIPT
LUMAKIN_LOG_PATH="$scratch/log17" returning_play --script "$scratch/shop.txt" >"$scratch/out17" 2>"$scratch/err17"
status=$?
cat "$scratch/out17"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err17")"
coins="label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count"
diamonds="label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Diamonds/Count"
expect_in "$scratch/out17" "[screen ShopGameScreen, view Shop]"
expect_in "$scratch/out17" "label $shop/Refresh/RefreshTimer \"Refreshes in: "
expect_in "$scratch/out17" "label $shop/Items/Grid/Content/ItemListSlot[1]/Name \"Cake\""
expect_in "$scratch/out17" "\"1 Apple has been added to your inventory.\""
expect_in "$scratch/out17" "$coins \"240\""
expect_in "$scratch/out17" "[room] shop preview wearing"
expect_in "$scratch/out17" "Hat hat_crown;"
expect_in "$scratch/out17" "\"1 Armchair has been added to your inventory.\""
expect_in "$scratch/out17" "$coins \"40\""
expect_in "$scratch/out17" "\"Sorry!\""
expect_in "$scratch/out17" "\"You can't afford this item.\""
expect_in "$scratch/out17" "$diamonds \"6\""
expect_in "$scratch/out17" "label $shop/Items/Grid/Content/ItemListSlot[1]/Name \"Jeans\""
expect_in "$scratch/out17" "label $shop/Detail/Price \"Next ad available in: 00:"
[[ $(tail -n 40 "$scratch/out17") == *"$diamonds \"7\""* ]] || fail "the ad's diamond is not shown"
expect_clean_log "$scratch/out17" "$scratch/log17"
expect_all_stopped "$scratch/err17"

echo "== a returning player sees the chat's bars and keyboard"
# The chat's bars and the keyboard: the happiness and friendship bars show above the transcript; focusing
# the input opens the keyboard, which lifts the chat a moment later, and it closes when the focus leaves;
# the friendship bar opens the rewards on their level page.
cat >"$scratch/chrome.txt" <<'SCRIPT'
wait-for screen AiNpcChatGameScreen 120
wait 1
press Input
wait 1
press QuickReplies
wait 1
press UiRoot/Views/AiNpcChatView/Friendship/Bar
wait-for screen RewardsGameScreen
quit
SCRIPT
LUMAKIN_LOG_PATH="$scratch/log19" returning_play --script "$scratch/chrome.txt" >"$scratch/out19" 2>"$scratch/err19"
status=$?
cat "$scratch/out19"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err19")"
chat=UiRoot/Views/AiNpcChatView
expect_in "$scratch/out19" "bar $chat/Happiness happiness "
expect_in "$scratch/out19" "slider $chat/Friendship/Bar/Progress "
expect_in "$scratch/out19" "keyboard open 840 px"
expect_in "$scratch/out19" "lifted $chat 840"
expect_in "$scratch/out19" "hidden keyboard open 840 px"
expect_in "$scratch/out19" "hidden lifted $chat 840"
expect_in "$scratch/out19" "[screen RewardsGameScreen, view Rewards]"
expect_in "$scratch/out19" "/LevelsPage/"
expect_clean_log "$scratch/out19" "$scratch/log19"
expect_all_stopped "$scratch/err19"

echo "== a returning player cures and cares for the companion on the caring screen"
# Bramble has been sick for years (happiness 5) and has one step left of each care task; the player holds
# two apples and one medicine. From the main menu the caring screen's cure button cures it; then the
# exercise ball, three presses on the bathtub (in the bathroom), a stroke over the companion, and the
# fridge's food list with the apple put on the plate (in the kitchen) finish the four tasks.
node -e 'const fs = require("fs");
         const seed = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
         const player = seed.Users["returning-player"];
         const start = new Date(Date.now() - 3600 * 1000).toISOString().replace(/\.\d+Z$/, "Z");
         player.InventoryData.ItemCounts.food_apple = 2;
         player.InventoryData.ItemCounts.care_medicine = 1;
         player.NpcDataNew = {NpcSpecificData: {[player.NpcData.SelectedNpcId]: {
             NpcChecklist: {CycleStartTime: start, Hunger: 1, Exercise: 1, Clean: 1, Pet: 1},
             HappinessData: {HappinessLevel: 5, LastDecrementedUTC: start},
             SicknessData: {SadDateStartUTC: "2000-01-01T00:00:00Z"}}}};
         fs.writeFileSync(process.argv[2], JSON.stringify(seed));' \
    "$scratch/returning/seed.json" "$scratch/returning/caring-seed.json"
cat >"$scratch/caring.txt" <<'SCRIPT'
wait-for screen AiNpcChatGameScreen 120
press MenuButton
wait-for screen MainMenuGameScreen 10
press CaringButton
wait-for screen CaringGameScreen 10
wait 2
press CureButton
wait 3
press Exercise
wait 1
tap 859 897
wait 6
press Clean
wait 3
room
tap 826 933
tap 826 933
tap 826 933
wait 6
press Pet
wait 3
stroke 540 958
wait 6
press Feed
wait 3
room
tap 213 1115
wait 2
press ItemButton
wait 1
tap 809 1031
wait 6
press BackButton
wait 3
press BackButton
wait-for screen MainMenuGameScreen 10
quit
SCRIPT
LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
    LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/caring-seed.json" \
    LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" \
    LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests16.log" LUMAKIN_LOG_PATH="$scratch/log16" \
    run_local_play --script "$scratch/caring.txt" >"$scratch/out16" 2>"$scratch/err16"
status=$?
cat "$scratch/out16"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err16")"
expect_in "$scratch/out16" "[screen CaringGameScreen, view Caring]"
expect_in "$scratch/out16" "[room] scenery Bathroom"
expect_in "$scratch/out16" "[room] scenery Kitchen"
for slot in ExerciseSlot CleanSlot PetSlot FeedSlot; do
    expect_in "$scratch/out16" "label UiRoot/Views/CaringView/Slots/$slot/Rewards/CaringCoinPopUp/Unit \"coins\""
    expect_in "$scratch/out16" "label UiRoot/Views/CaringView/Slots/$slot/Rewards/CaringExperiencePopUp/Unit \"friendship\""
done
expect_in "$scratch/out16" "label UiRoot/Views/CaringView/NextCareTime/Text \"Next care in 2"
expect_in "$scratch/out16" "[screen MainMenuGameScreen, view MainMenu]"
expect_clean_log "$scratch/out16" "$scratch/log16"
expect_all_stopped "$scratch/err16"
care=$(node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
                for (const line of lines) {
                    const request = JSON.parse(line);
                    if (request.path === "/cure-action-v3") console.log("Cure");
                    if (request.path === "/npc-checklist-action-v5") console.log(request.body.RequestType);
                }' "$scratch/requests16.log" | tr '\n' ' ')
[[ $care == "Cure Exercise Clean Pet Feed " ]] || fail "care posted: $care"

echo "== a returning player tours the game from the main menu, logs out, and another player signs in"
# The menu's screens whose views this build has (the shop, inventory, caring and decoration views come
# with their screens).
# A second account, known to the backend with Bramble at 30 points.
node -e 'const fs = require("fs");
         const file = process.argv[1] + "/auth_export/accounts.json";
         const accounts = JSON.parse(fs.readFileSync(file, "utf8"));
         accounts.users.push({localId: "second-player", email: "juno@lumakin.test", emailVerified: true,
                              rawPassword: "green-comet-17",
                              providerUserInfo: [{providerId: "password", email: "juno@lumakin.test",
                                                  federatedId: "juno@lumakin.test", rawId: "juno@lumakin.test"}]});
         fs.writeFileSync(file, JSON.stringify(accounts));' "$scratch/returning/auth"
sed -e 's/^{"Users": {/{"Users": {"second-player": {"UserName": "Juno", "IsOnboardingComplete": true, "Choices": {"AgeRange": "18-24", "DownloadReason": "Friends", "Familiarity": "New", "Personal": "I play chess", "UserMotive": "Fun"}, "InventoryData": {"ItemCounts": {"npc_bramble": 1}}, "CurrencyData": {"Coins": 40, "Diamonds": 1}, "TutorialStatusData": {"TutorialLastCompletedSteps": {"ChatTutorial": 2, "CaringTutorial": 3, "ShopTutorial": 3}}, "NpcData": {"SelectedNpcId": "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e", "Collection": {"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e": {"ExperiencePoints": 30, "RewardsClaimed": 0, "CustomizationOptions": null}}}}, /' \
    "$scratch/returning/seed.json" >"$scratch/returning/two-players-seed.json"
cat >"$scratch/tour.txt" <<'SCRIPT'
wait-for screen AiNpcChatGameScreen 120
press MenuButton
wait 1
show
press RewardsButton
wait 1
press BackButton
wait 1
press SocialButton
wait 2
press BackButton
wait 1
press OutfitsButton
wait 1
screen MainMenuGameScreen
wait 1
press ChatButton
wait 1
press MenuButton
wait 1
press SettingsButton
wait 1
press SfxToggle
press NotificationsButton
press MemoriesButton
wait 2
press BackButton
wait 1
show
press LogoutButton
wait-for screen UserAuthenticationGameScreen 60
press EmailButton
type EmailField juno@lumakin.test
type PasswordField green-comet-17
press SignInButton
wait-for screen AiNpcChatGameScreen 60
wait-for text "Hi Juno!" 60
type Input hello
submit Input
wait 8
show
quit
SCRIPT
LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
    LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/two-players-seed.json" \
    LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" \
    LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests14.log" LUMAKIN_LOG_PATH="$scratch/log14" \
    run_local_play --script "$scratch/tour.txt" >"$scratch/out14" 2>"$scratch/err14"
status=$?
cat "$scratch/out14"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err14")"
menu="UiRoot/Views/MainMenuView"
settings="UiRoot/Views/SettingsView"
expect_in "$scratch/out14" "[screen MainMenuGameScreen, view MainMenu]"
for button in ChatButton CaringButton RewardsButton ShopButton InventoryButton SocialButton SettingsButton \
    OutfitsButton DecorationButton; do
    expect_in "$scratch/out14" "button $menu/$button "
done
expect_in "$scratch/out14" "[screen RewardsGameScreen, view Rewards]"
expect_in "$scratch/out14" "[screen SocialGameScreen, view Social]"
expect_in "$scratch/out14" "[screen NpcSelectGameScreen, view NpcSelect]"
expect_in "$scratch/out14" "[screen SettingsGameScreen, view Settings]"
expect_in "$scratch/out14" "toggle $settings/SfxToggle \"Sound effects\" off"
expect_in "$scratch/out14" "toggle $settings/MusicToggle \"Music\" on"
expect_in "$scratch/out14" "[screen MemoriesGameScreen, view Memories]"
# After the logout the game starts again on the sign-in choice, and the second player's chat knows only
# the second player.
after_logout=$(sed -n '/> press LogoutButton/,$p' "$scratch/out14")
[[ $after_logout == *"[screen UserAuthenticationGameScreen, view SignInSelect]"* ]] ||
    fail "the logout did not lead to the sign-in choice"
[[ $after_logout == *"[screen AiNpcChatGameScreen, view Chat]"* ]] || fail "the second player did not reach the chat"
[[ $after_logout == *"Hi Juno!"* ]] || fail "the second player was not greeted"
[[ $after_logout == *'"hello"'* ]] || fail "the second player's message is not shown"
[[ $after_logout != *Mira* ]] || fail "the first player shows after the logout"
[[ $after_logout != *'Message3/TextContainer/Text "hi"'* ]] || fail "the first player's thread shows"
expect_in "$scratch/out14" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count \"40\""
expect_clean_log "$scratch/out14" "$scratch/log14"
expect_all_stopped "$scratch/err14"
# Every companion record posted once the second player is greeted is the second player's (30 points and up).
experience=$(posted_experience "$scratch/requests14.log" | tr '\n' ' ')
second=0
for points in $experience; do
    ((points == 31)) && second=1
    ((second && points < 30)) && fail "the first player's record was posted after the logout: $experience"
done
((second)) || fail "friendship points posted: $experience"

echo "== a player new to the chat is led through its tutorial, which resumes after a restart"
# Past the first run but through no tutorial yet: the chat tutorial starts at its first step, the progress
# it posts is what the backend keeps, and the next run (seeded with it) resumes at the step that was running.
node -e 'const fs = require("fs");
         const seed = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
         delete seed.Users["returning-player"].TutorialStatusData;
         fs.writeFileSync(process.argv[2], JSON.stringify(seed));' \
    "$scratch/returning/seed.json" "$scratch/returning/tutorial-seed.json"
# The bodies of the "set-tutorial-status" posts, one a line.
posted_tutorial_progress() {
    node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n");
             for (const line of lines) {
                 const request = JSON.parse(line);
                 if (request.path === "/set-tutorial-status") console.log(JSON.stringify(request.body));
             }' "$1"
}
# Its own device: signed in by e-mail on the first run, with the stored sign-in on the second.
tutorial_play() {
    LUMAKIN_PREFS_PATH="$scratch/returning/tutorial-preferences.db" LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$1" \
        LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" run_local_play "${@:2}"
}
cat >"$scratch/tutorial.txt" <<'SCRIPT'
wait-for screen UserInitialOnboardingGameScreen 120
press ContinueButton
press ContinueButton
press ContinueButton
press EmailButton
type EmailField mira@lumakin.test
type PasswordField purple-kite-42
press SignInButton
wait-for text "Say hello to your new friend" 60
type Input hi
submit Input
wait-for text "Tap this tip to go on." 60
wait-for text "Tell me more." 60
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests20.log" LUMAKIN_LOG_PATH="$scratch/log20" \
    tutorial_play "$scratch/returning/tutorial-seed.json" --script "$scratch/tutorial.txt" \
    >"$scratch/out20" 2>"$scratch/err20"
status=$?
cat "$scratch/out20"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err20")"
expect_in "$scratch/out20" \
    "label UiRoot/Views/AiNpcChatView/Footer/InputTutorialAnchor/TutorialTooltip/Text \"Say hello to your new friend: type a message and send it.\""
expect_in "$scratch/out20" \
    "label UiRoot/Views/AiNpcChatView/TranscriptTutorialAnchor/TutorialTooltip/Text \"Your friend answers here. Tap this tip to go on.\""
expect_clean_log "$scratch/out20" "$scratch/log20"
expect_all_stopped "$scratch/err20"
progress=$(posted_tutorial_progress "$scratch/requests20.log" | tail -1)
[[ $progress == '{"TutorialLastCompletedSteps":{"ChatTutorial":0}}' ]] ||
    fail "tutorial progress posted: $(posted_tutorial_progress "$scratch/requests20.log")"
node -e 'const fs = require("fs");
         const seed = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
         seed.Users["returning-player"].TutorialStatusData = JSON.parse(process.argv[3]);
         fs.writeFileSync(process.argv[2], JSON.stringify(seed));' \
    "$scratch/returning/tutorial-seed.json" "$scratch/returning/tutorial-seed2.json" "$progress"
# Then the caring tutorial follows at once (exercise earns ten coins) and the shop's after it (an apple
# bought).
cat >"$scratch/tutorial2.txt" <<'SCRIPT'
wait-for text "Tap this tip to go on." 120
press TooltipButton
wait-for text "Open the menu to care for your friend" 30
press MenuButton
wait-for screen MainMenuGameScreen 30
wait-for text "Tap Caring to look after your friend." 30
press CaringButton
wait-for text "Tap Exercise to play with your friend." 30
press Exercise
wait-for text "Now tap the ball in the room" 30
tap 859 897
wait 6
tap 859 897
wait-for text "Feed, pet and clean your friend too" 30
press TooltipButton
wait 1
press BackButton
wait-for screen MainMenuGameScreen 10
wait-for text "Visit the shop for food" 30
press ShopButton
wait-for text "Open the Food tab." 30
press Food
wait-for text "Tap the apple to see it." 30
press ItemButton
wait-for text "Buy it with the coins you earned" 30
press BuyButton
wait 3
quit
SCRIPT
LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests20b.log" LUMAKIN_LOG_PATH="$scratch/log20b" \
    tutorial_play "$scratch/returning/tutorial-seed2.json" --script "$scratch/tutorial2.txt" \
    >"$scratch/out20b" 2>"$scratch/err20b"
status=$?
cat "$scratch/out20b"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err20b")"
expect_not_in "$scratch/out20b" "Say hello to your new friend"
expect_in "$scratch/out20b" \
    "label UiRoot/Overlays/TopButtonsOverlay/SafeArea/Bar/MenuButtonTutorialAnchor/TutorialTooltip/Text \"Open the menu to care for your friend, visit the shop and more.\""
expect_in "$scratch/out20b" "[screen MainMenuGameScreen, view MainMenu]"
expect_clean_log "$scratch/out20b" "$scratch/log20b"
expect_all_stopped "$scratch/err20b"
for text in "MainMenuView/CaringButtonTutorialAnchor/TutorialTooltip/Text \"Tap Caring to look after your friend.\"" \
    "CaringView/Slots/ExerciseSlot/ExerciseSlotTutorialAnchor/TutorialTooltip/Text \"Tap Exercise to play with your friend.\"" \
    "CaringView/RoomTipTutorialAnchor/TutorialTooltip/Text \"Now tap the ball in the room" \
    "MainMenuView/ShopButtonTutorialAnchor/TutorialTooltip/Text \"Visit the shop for food, gifts, outfits and furniture.\"" \
    "ShopView/Items/FoodTutorialAnchor/TutorialTooltip/Text \"Open the Food tab.\"" \
    "ShopView/ItemTip/TutorialTooltip/Text \"Tap the apple to see it.\"" \
    "ShopView/Detail/BuyButtonTutorialAnchor/TutorialTooltip/Text \"Buy it with the coins you earned" \
    "ShopView/Detail/PurchaseFeedback/Title \"Purchase Complete\""; do
    expect_in "$scratch/out20b" "label UiRoot/Views/$text"
done
# ten coins for the full exercise bar
expect_in "$scratch/out20b" "label UiRoot/Overlays/CurrencyOverlay/SafeArea/Bar/Coins/Count \"260\""
# Resumed at the second step (which saves the stored progress again), then each step recorded as it ended:
# the chat's, the caring tutorial's and the shop's, each tutorial's last step once it has ended.
progress=$(posted_tutorial_progress "$scratch/requests20b.log" |
    node -e 'const lines = require("fs").readFileSync(0, "utf8").trim().split("\n");
             const steps = lines.map((line) => JSON.parse(line).TutorialLastCompletedSteps);
             const seen = (id) => steps.filter((s) => id in s).map((s) => s[id]);
             const changes = (values) => values.filter((v, i) => i === 0 || v !== values[i - 1]);
             console.log(["ChatTutorial", "CaringTutorial", "ShopTutorial"]
                 .map((id) => id + " " + changes(seen(id)).join(",")).join("; "));')
[[ $progress == "ChatTutorial 0,1,2; CaringTutorial 0,1,2,3; ShopTutorial 0,1,2,3" ]] ||
    fail "tutorial progress posted after the restart: $progress"

echo "== a returning player opens the inventory and gives the companion a gift"
# Juno, signed in since the tour, holds two flowers: the inventory lists them on the gift tab, and the food
# and care tabs are empty with the offer to visit the shop. In the chat the gift panel gives a flower: its
# bubble shows, the companion answers the gift message, and friendship rises by the flower's price (30)
# and the reply's point.
inventory="UiRoot/Views/InventoryView/Panel"
gifts="UiRoot/Views/AiNpcChatView/Options/GiftPanel"
sed -e 's/"ItemCounts": {"npc_bramble": 1}/"ItemCounts": {"npc_bramble": 1, "gift_flower": 2}/' \
    "$scratch/returning/two-players-seed.json" >"$scratch/returning/gift-seed.json"
cat >"$scratch/gift.txt" <<SCRIPT
wait-for screen AiNpcChatGameScreen 120
wait 5
press MenuButton
wait 1
press InventoryButton
wait-for screen InventoryGameScreen 30
wait 1
press $inventory/Items/Tabs/Decorations
wait 1
press $inventory/Items/Tabs/Gift
wait 1
show
press $inventory/Items/Tabs/Food
wait 1
show
press $inventory/Items/Tabs/Care
wait 1
press BackButton
wait-for screen MainMenuGameScreen 30
press ChatButton
wait-for screen AiNpcChatGameScreen 30
press GiftButton
wait 1
press $gifts/Items/Grid/Content/ItemListSlot/ItemButton
press $gifts/SendGift
wait-for text "I got you a special gift! Flower!" 30
wait 10
show
quit
SCRIPT
LUMAKIN_PREFS_PATH="$scratch/returning/preferences.db" \
    LUMAKIN_LOCAL_PLAY_BACKEND_SEED="$scratch/returning/gift-seed.json" \
    LUMAKIN_LOCAL_PLAY_AUTH_IMPORT="$scratch/returning/auth" \
    LUMAKIN_LOCAL_PLAY_BACKEND_REQUEST_LOG="$scratch/requests18.log" LUMAKIN_LOG_PATH="$scratch/log18" \
    run_local_play --script "$scratch/gift.txt" >"$scratch/out18" 2>"$scratch/err18"
status=$?
cat "$scratch/out18"
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$scratch/err18")"
expect_in "$scratch/out18" "[screen InventoryGameScreen, view Inventory]"
expect_in "$scratch/out18" "label $inventory/Items/Grid/Content/ItemListSlot/Number \"2\""
expect_in "$scratch/out18" "label $inventory/EmptyState/Text \"Nothing here yet\""
expect_in "$scratch/out18" "button $inventory/ShopRedirect/ShopButton \"Visit the shop\""
expect_in "$scratch/out18" "[screen AiNpcChatGameScreen, view Chat]"
expect_clean_log "$scratch/out18" "$scratch/log18"
expect_all_stopped "$scratch/err18"
grep -F '"path":"/send-gift"' "$scratch/requests18.log" | grep -qF 'gift_flower' ||
    fail "the flower was not given: $(cat "$scratch/requests18.log")"
logged=$(logged_chat "$scratch/requests18.log")
[[ $logged == *'I got you a special gift! Flower! -> '?* ]] || fail "the companion was not told: $logged"
# From Juno's 30 points (31 after a greeting): the flower's 30 points, then the reply's point.
experience=$(posted_experience "$scratch/requests18.log" | tr '\n' ' ')
[[ $experience == *"60 61 " || $experience == *"61 62 " ]] || fail "friendship points posted: $experience"

rm -rf "$scratch"
if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "local play: all checks passed"
