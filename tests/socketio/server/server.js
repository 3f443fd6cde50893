// A real Socket.IO server for the socket client's tests, steered by the events that the client emits.
//
//   node server.js --port 0
//
// The first line written is the port it listens on, on 127.0.0.1; every later line tells what a client did
// ("note ...", "disconnect REASON", "closed REASON"). It ends when its standard input closes, so that it
// never outlives the test that started it.
"use strict";

const http = require("node:http");
const { Server } = require("socket.io");

const GoodToken = "good-token";
// Accepted like the good token, and then the connection is ended at once with a DISCONNECT: a server that takes
// a link in and drops it as it opens.
const DroppedToken = "dropped-token";

function Option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

// Requests outside the socket's path get a 404.
const server = http.createServer((request, response) => response.writeHead(404).end());
const io = new Server(server, {
    transports: ["polling"],
    pingInterval: 500,   // ms: short, so that a silent server is noticed within a second
    // ms that it waits for a pong; `--ping-timeout N` waits longer, for a client whose pongs are held up
    pingTimeout: Number(Option("--ping-timeout", "500")),
    maxHttpBufferSize: 16384,  // bytes of one request body, announced to the client as maxPayload
});

// `--announce '"pingInterval":N,"pingTimeout":M'` puts other figures, as written, into the handshake that the
// client reads, while the server goes on pinging every 0.5 s; each pong it then gets is a line "pong".
const announced = Option("--announce", null);
if (announced !== null) {
    const createTransport = io.engine.createTransport.bind(io.engine);
    io.engine.createTransport = (...args) => {
        const transport = createTransport(...args);
        const send = transport.send.bind(transport);
        transport.send = (packets) => send(packets.map((packet) => packet.type !== "open" ? packet
            : { ...packet, data: packet.data.replace(/"pingInterval":\d+,"pingTimeout":\d+/, announced) }));
        return transport;
    };
}

// Once a client emits "hold-posts", every later POST is read and acted on but never answered, as by a server
// that falls silent with a client's send on its way. The requests' handler is wrapped once the engine has
// put its own in place.
let holdingPosts = false;
const handlers = server.listeners("request");
server.removeAllListeners("request");
server.on("request", (request, response) => {
    if (holdingPosts && request.method === "POST") {
        response.writeHead = () => response;
        response.end = () => response;
    }
    for (const handler of handlers)
        handler.call(server, request, response);
});

io.use((socket, next) => {
    const token = socket.handshake.auth.token;
    if (token === GoodToken || token === DroppedToken)
        return next();
    next(new Error(`bad token ${JSON.stringify(token ?? null)}`));
});

io.on("connection", (socket) => {
    if (socket.handshake.auth.token === DroppedToken) {
        console.log("dropped at once");
        return socket.disconnect();
    }
    let largestBatch = 0;
    socket.conn.on("flush", (packets) => { largestBatch = Math.max(largestBatch, packets.length); });

    // The value back, with what the server made of its text: its length in code points, and a text of its own.
    socket.on("echo", (value) => socket.emit("echo", value, [...String(value.text)].length, "जीत ₹500 🐯"));

    // Emitted in one go: the first answers the waiting poll, the rest wait for the next one together.
    socket.on("several", (count) => {
        for (let i = 0; i < count; ++i)
            socket.emit("several", i);
    });
    socket.on("largest-batch", () => socket.emit("largest-batch", largestBatch));

    socket.on("burst", (count) => {
        for (let i = 0; i < count; ++i)
            socket.emit("tick", { i, round: "R-1042", multiplier: 1 + i / 100, status: "FLYING" });
    });

    socket.on("binary", () => {
        socket.emit("blob", Buffer.from([1, 2, 3]));
        socket.emit("after", "still here");
    });

    // A game's link joins its room; a test sends that room any event, or ends every connection in it.
    socket.on("JOIN_ROOM", (value) => {
        console.log(`JOIN_ROOM ${JSON.stringify(value)}`);
        if (typeof value?.room === "string")
            socket.join(value.room);
    });
    socket.on("to-room", ({ room, event, args }) => io.to(room).emit(event, ...args));
    socket.on("kick-room", (room) => io.in(room).disconnectSockets(true));

    socket.on("note", (value) => console.log(`note ${JSON.stringify(value)}`));
    socket.on("hold-posts", () => { holdingPosts = true; });
    // Answered by polls for a second after the send that carried it: five events, 0.2 s apart.
    socket.on("answer-polls", () => {
        for (let i = 1; i <= 5; ++i)
            setTimeout(() => socket.emit("polled", i), 200 * i);
    });
    socket.on("kick", () => socket.disconnect(true));
    socket.on("disconnect", (reason) => console.log(`disconnect ${reason}`));
    socket.conn.on("close", (reason) => console.log(`closed ${reason}`));
    if (announced !== null)
        socket.conn.on("packet", (packet) => packet.type === "pong" && console.log("pong"));
});

// Answers without end, as fast as the client takes them: the next poll or post of a session that emitted
// "flood-poll" or "flood-post", and with `--flood-handshake` every handshake; "flood-gzip" answers the next poll
// with a little that inflates to a lot. The answer begins as an event whose
// text never closes. Each ends with a line "flooded N" once the client has closed it, N being the bytes written.
const flooding = { poll: new Set(), post: new Set(), gzip: new Set() };
// 1 GiB of zeros, gzipped: a megabyte that the network layer stops inflating as unsafe. Made when first asked for.
const zlib = require("node:zlib");
let inflating = null;
function Inflating() {
    if (inflating)
        return inflating;
    const gzip = zlib.createGzip({ level: 9 });
    const chunks = [];
    gzip.on("data", (chunk) => chunks.push(chunk));
    const zeros = Buffer.alloc(1024 * 1024);
    for (let i = 0; i < 1024; i++)
        gzip.write(zeros);
    return (inflating = new Promise((resolve) => gzip.end(() => resolve(Buffer.concat(chunks)))));
}
const floodEveryHandshake = process.argv.includes("--flood-handshake");
function Flood(response, start) {
    response.writeHead(200, { "Content-Type": "text/plain; charset=UTF-8" });
    const chunk = Buffer.alloc(64 * 1024, "a");
    let written = 0;
    const more = () => {
        while (!response.destroyed && response.write(chunk))
            written += chunk.length;
    };
    response.on("drain", more);
    response.on("close", () => console.log(`flooded ${written}`));
    response.write(start);
    more();
}
const socketRequests = server.listeners("request").slice(0);
server.removeAllListeners("request");
server.on("request", (request, response) => {
    const query = new URL(request.url, "http://here").searchParams;
    const sid = query.get("sid");
    if (request.method === "GET" && flooding.gzip.delete(sid)) {
        response.writeHead(200, { "Content-Type": "text/plain; charset=UTF-8", "Content-Encoding": "gzip" });
        return Inflating().then((body) => {
            response.on("close", () => console.log(`flooded ${body.length}`));
            response.end(body);
        });
    }
    const wanted = request.method === "GET" ? flooding.poll : flooding.post;
    if (request.url.startsWith("/socket.io/") && (sid === null ? floodEveryHandshake : wanted.delete(sid))) {
        request.resume();
        return Flood(response, sid === null ? '0{"sid":"' : '42["GAME_STATE","');
    }
    for (const listener of socketRequests)
        listener.call(server, request, response);
});
io.on("connection", (socket) => {
    socket.on("flood-poll", () => flooding.poll.add(socket.conn.id));
    socket.on("flood-post", () => flooding.post.add(socket.conn.id));
    socket.on("flood-gzip", () => Inflating().then(() => flooding.gzip.add(socket.conn.id)));
});

server.listen(Number(Option("--port", "0")), "127.0.0.1", () => console.log(server.address().port));
process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
