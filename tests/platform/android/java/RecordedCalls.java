import java.util.ArrayList;
import java.util.List;

// Where the test activities note each call, for the native test to read back.
public final class RecordedCalls {
    private static final List<String> calls = new ArrayList<>();

    private RecordedCalls() {}

    static synchronized void add(String call) {
        calls.add(call);
    }

    // Hands back every call noted since the last drain, oldest first.
    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
