// An activity with the right method names and wrong kinds: "getInstance" is
// an instance method, "commitScore" takes a long.
public class WrongSignatureActivity {
    public Object getInstance() {
        return this;
    }

    public static Object getInstance(int unused) {
        return new WrongSignatureActivity();
    }

    public void commitScore(long score) { RecordedCalls.add("WrongSignatureActivity.commitScore " + score); }
}
