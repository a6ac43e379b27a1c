package com.morvane.sleuth;

// The way back into the game: a message to a game object by name, with one text argument.
public final class GameBridge {
    private GameBridge() {}

    public static native void sendMessage(String objectName, String method, String argument);
}
