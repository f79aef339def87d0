class KorvaneClass {
  List<KorvaneClassEvents>? events;
  String? when;

  KorvaneClass({
    this.events,
    this.when,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      events: json['events'] != null
          ? (json['events'] as List)
              .map((e) => KorvaneClassEvents.fromJson(e))
              .toList()
          : null,
      when: json['when']?.toString(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'events': events?.map((e) => e.toJson()).toList(),
      'when': when,
    };
  }
}

class KorvaneClassEvents {
  String? at;

  KorvaneClassEvents({
    this.at,
  });

  factory KorvaneClassEvents.fromJson(Map<String, dynamic> json) {
    return KorvaneClassEvents(
      at: json['at']?.toString(),
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'at': at,
    };
  }
}
