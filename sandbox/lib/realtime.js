'use strict';
// The Socket.IO side: Engine.IO 4 long-polling on the path /socket.io. A connection is accepted only
// with a known session token in its auth object {"token": ...}; each socket is put in its player's
// private room, from which WALLET_UPDATED and the player's own AUTO bets go to that player alone.
// JOIN_ROOM {"room": "DRAGON_TIGER_ROOM" | "SOARIX_ROOM"} subscribes a socket to a game and sends it
// the game's current state.
const { Server } = require('socket.io');

function createRealtime(httpServer, { accounts }) {
  const io = new Server(httpServer, { path: '/socket.io', transports: ['polling'], serveClient: false });
  io.use((socket, next) => {
    const token = socket.handshake.auth && socket.handshake.auth.token;
    const user = accounts.userByToken(typeof token === 'string' ? token.trim() : '');
    if (!user) return next(new Error('Unauthorized: please sign in again.'));
    socket.data.userId = user.id;
    next();
  });
  return io;
}

// `games` maps a room name to its game. A handler that throws is logged and the socket goes on: no
// event of one client can stop the games of the others.
function attachGames(io, { games, bus, walletOf, accounts }) {
  const rooms = new Map(Object.entries(games));
  const roomName = (payload) => (payload && typeof payload === 'object' && typeof payload.room === 'string' ? payload.room.trim() : '');
  const guarded = (socket, event, handle) =>
    socket.on(event, (...args) => {
      try {
        handle(...args);
      } catch (error) {
        console.error(`sandbox: ${event} of user ${socket.data.userId} failed:`, error);
      }
    });
  io.on('connection', (socket) => {
    const userId = socket.data.userId;
    socket.join(`user:${userId}`);
    socket.emit('CONNECTED', { userId, socketId: socket.id });
    guarded(socket, 'JOIN_ROOM', (payload) => {
      const room = roomName(payload);
      if (!rooms.has(room)) return;
      socket.join(room);
      rooms.get(room).join(socket);
    });
    guarded(socket, 'LEAVE_ROOM', (payload) => {
      const room = roomName(payload);
      if (rooms.has(room)) socket.leave(room);
    });
    guarded(socket, 'GET_CURRENT_ROUND', (payload) => {
      const room = roomName(payload);
      if (rooms.has(room) && socket.rooms.has(room)) rooms.get(room).join(socket);
    });
  });
  bus.on('wallet', (user) => io.to(`user:${user.id}`).emit('WALLET_UPDATED', walletOf(accounts.user(user.id))));
}

module.exports = { createRealtime, attachGames };
