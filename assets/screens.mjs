// The catalog's map of screens: what the eye finds on each, and the pictures that draw it.
export const Screens = [];
