#!/usr/bin/env node
// A player's evening at the Dragon Tiger table, on the real app against the sandbox: sign in as a guest, sit at
// the table, bet on Dragon, watch the round settle, check that the shown balance is the server's, lose the
// server and get it back, and leave for the lobby.
//
//     node tests/journeys/dragon_tiger.mjs BUILD_DIR
//
// Needs a display or Xvfb (xvfb-run); without either it says so and exits with 77, which ctest counts as skipped.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const build = resolve(process.argv[2] ?? join(root, "build"));
const shots = process.env.ZORVIK_SHOTS ?? "";  // a folder to keep the screenshots in

const hasXvfb = spawnSync("sh", ["-c", "command -v xvfb-run"]).status === 0;
if (!process.env.DISPLAY && !hasXvfb) {
    console.log("SKIP: no display and no xvfb-run; install xvfb to play this journey");
    process.exit(77);
}

const work = mkdtempSync(join(tmpdir(), "zorvik-dt-journey-"));
let server;
let app;

function fail(message) {
    console.error(`FAIL: ${message}`);
    finish(1);
}

function finish(code) {
    app?.child.kill("SIGKILL");
    server?.kill("SIGKILL");
    rmSync(work, { recursive: true, force: true });
    process.exit(code);
}

function startServer(port) {
    return new Promise((done, refuse) => {
        const child = spawn("node", [join(root, "sandbox/server.js"), "--port", String(port), "--data", join(work, "server"),
            "--seed", "11"], { stdio: ["ignore", "pipe", "inherit"] });
        const lines = createInterface({ input: child.stdout });
        lines.once("line", (line) => {
            const found = /127\.0\.0\.1:(\d+)/.exec(line);
            found ? done({ child, port: Number(found[1]) }) : refuse(new Error(`the sandbox said: ${line}`));
        });
        child.once("exit", (code) => refuse(new Error(`the sandbox stopped with ${code}`)));
    });
}

// One command a line; one JSON answer a line, in order.
function startApp(origin) {
    const command = process.env.DISPLAY ? [] : ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"];
    const args = [...command, join(build, "zorvik-drive"), "--server", origin, "--data", join(work, "app")];
    const child = spawn(args[0], args.slice(1), { stdio: ["pipe", "pipe", "pipe"] });
    const log = [];
    child.stderr.on("data", (chunk) => log.push(chunk));
    const waiting = [];
    createInterface({ input: child.stdout }).on("line", (line) => waiting.shift()?.(JSON.parse(line)));
    child.once("exit", (code) => {
        if (code !== 0 && code !== null)
            writeFileSync(join(work, "app.log"), Buffer.concat(log));
    });
    return {
        child,
        log: () => Buffer.concat(log).toString(),
        send: (line) => new Promise((done) => {
            waiting.push(done);
            child.stdin.write(line + "\n");
        }),
    };
}

async function ask(line) {
    const answer = await app.send(line);
    if (!answer.ok)
        fail(`"${line}" answered ${JSON.stringify(answer)}`);
    return answer;
}

// Asks again every half second until `test` holds; fails after `seconds`.
async function until(what, seconds, line, test) {
    for (let waited = 0; waited < seconds; waited += 0.5) {
        const answer = await app.send(line);
        if (answer.ok && test(answer))
            return answer;
        await app.send("wait 0.5");
    }
    fail(`${what}: not within ${seconds} s`);
}

async function shot(name) {
    if (shots)
        await ask(`shot ${join(shots, name)}.png`);
}

const rupees = (text) => Number(String(text).replace(/,/g, ""));

// The one guest of this fresh sandbox (the others are its VIPs), and what its wallet holds in rupees.
function serverBalance() {
    const state = JSON.parse(readFileSync(join(work, "server/state.json"), "utf8"));
    const guests = Object.values(state.users).filter((user) => user.deviceId);
    if (guests.length !== 1)
        fail(`the sandbox holds ${guests.length} guests`);
    const [player] = guests;
    const { deposit, winning, bonus } = player.wallet;
    return (deposit + winning + bonus) / 100;
}

const Table = "DragonTigerGameManager";

try {
    const started = await startServer(0);
    server = started.child;
    const port = started.port;
    app = startApp(`http://127.0.0.1:${port}`);

    await until("the welcome screen", 20, "scene", (a) => a.scene === "Welcome");
    await ask("tap WelcomeManager.playAsGuestButton");
    await until("the lobby after the guest sign-in", 20, "scene", (a) => a.scene === "Dashboard");
    await ask("tap DashboardManager.dragonTigerButton");
    await until("the table", 20, "scene", (a) => a.scene === "DragonTiger");
    await shot("dragon_tiger_waiting");

    await until("betting to open", 45, `get ${Table}.dragonBetButton`, (a) => a.interactable);
    const before = rupees((await ask(`get ${Table}.balanceText`)).text);
    const results = (await ask(`get ${Table}.historyContent`)).children;
    await ask(`tap ${Table}.dragonBetButton`);
    await until("the bet on Dragon", 5, `get ${Table}.dragonBetText`, (a) => a.text === "10");
    await until("the wallet after the bet", 5, `get ${Table}.balanceText`, (a) => rupees(a.text) === before - 10);
    await ask("wait 0.6");  // the chip lands
    await shot("dragon_tiger_bet");

    await until("the round to lock", 30, `get ${Table}.dragonBetButton`, (a) => !a.interactable);
    await until("the result in the strip", 30, `get ${Table}.historyContent`, (a) => a.children > results);
    await shot("dragon_tiger_result");
    // The winners' wallet comes a moment after the settlement; the table shows the server's, to the rupee.
    await ask("wait 4");
    const shown = rupees((await ask(`get ${Table}.balanceText`)).text);
    const held = serverBalance();
    if (Math.round(shown) !== Math.round(held))
        fail(`the table shows ${shown} while the server holds ${held}`);

    server.kill("SIGKILL");
    await until("the table to notice the lost server", 30, "texts", (a) => a.texts.includes("Reconnecting..."));
    await shot("dragon_tiger_reconnecting");
    server = (await startServer(port)).child;
    await until("the connection to come back", 30, "texts", (a) => !a.texts.includes("Reconnecting..."));
    await until("betting again after the reconnect", 60, `get ${Table}.dragonBetButton`, (a) => a.interactable);

    await ask(`tap ${Table}.backButton`);
    await until("the lobby after leaving", 10, "scene", (a) => a.scene === "Dashboard");
    await app.send("quit");
    console.log("PASS: guest sign-in, bet, result, balance as the server's, reconnect, leave");
    finish(0);
} catch (failure) {
    fail(failure.message);
}
