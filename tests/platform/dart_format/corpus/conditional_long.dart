String describeTheValue(int someValue) {
return someValue > 100 ? 'this is a rather large value indeed' : 'this is a small value';
}
